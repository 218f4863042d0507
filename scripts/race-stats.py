#!/usr/bin/env python3
"""Race figures over many seeds, from the game's own run reports.

Runs the scripted player over a range of seeds (or reads reports written before) and prints:
wins and top-3 finishes, results that disagree with themselves (leaderboard out of time order,
a finished horse behind one still running, the player's row, place and reward not agreeing),
stranded rivals (more than a lap behind the player at the finish, or running the wrong way for
more than a second), checkpoints run past without being counted, the gap from 1st to 8th, the
player's place changes and how far two horses' bodies ever overlapped.

  python3 scripts/race-stats.py --seeds 1-100 --races 3 --jobs 4
  python3 scripts/race-stats.py --strategy hold-left --out /tmp/hl
  python3 scripts/race-stats.py --fixed-dt 0.2 --seeds 3 --races 1 --detail

Standard library only.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

RANK_SUFFIX = {1: "st", 2: "nd", 3: "rd"}


def place_name(p):
    return f"{p}{RANK_SUFFIX.get(p, 'th')} place"


def parse_time(text):
    # mm:ss.ffff, the last four digits being milliseconds
    mm, rest = text.split(":")
    ss, ms = rest.split(".")
    return int(mm) * 60 + int(ss) + int(ms) / 1000.0


def seed_list(text):
    """Seeds from "1-100" or "3,5,9-12"."""
    out = []
    for item in text.split(","):
        if "-" in item:
            a, b = item.split("-")
            out.extend(range(int(a), int(b) + 1))
        else:
            out.append(int(item))
    return out


def run_one(args, seed):
    path = os.path.join(args.out, f"seed{seed}.json")
    if args.reuse and os.path.exists(path):
        return path
    data = tempfile.mkdtemp(prefix="gallop-stats-")
    cmd = [args.binary, "--headless", "--autoplay", "--races", str(args.races), "--seed", str(seed),
           "--report", path, "--data-dir", data]
    if args.strategy:
        cmd += ["--strategy", args.strategy]
    if args.fixed_dt:
        cmd += ["--fixed-dt", str(args.fixed_dt)]
    if args.assets_dir:
        cmd += ["--assets-dir", args.assets_dir]
    subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)
    return path


def check_race(race, lap_length):
    """Faults of one race's result, as short texts."""
    faults = []
    board = race["leaderboard"]
    times = [parse_time(r["time"]) for r in board]
    if any(b < a for a, b in zip(times, times[1:])):
        faults.append("times out of order")
    you = [i for i, r in enumerate(board) if r["riderName"] == "You"]
    pos = race["playerPosition"]
    if you and you[0] + 1 != pos:
        faults.append(f"player row {you[0] + 1} but place {pos}")
    if race["reward"]["name"] != place_name(pos):
        faults.append(f"reward '{race['reward']['name']}' for place {pos}")
    horses = race.get("horses", [])
    running = False
    for h in horses:
        if h["finished"] and running and not h["player"]:
            faults.append("a finished horse behind one still running")
            break
        if not h["finished"]:
            running = True
    stranded = [h for h in horses if not h["player"] and
                (h["behind"] > lap_length or h["longestBackward"] > 1.0)]
    missed = [h for h in horses if h["checkpointsPassed"] > h["checkpointsReached"]]
    return faults, stranded, missed


def field_gap(race):
    """Seconds from 1st to last: finished horses by their time, the rest by their distance to go
    at the player's finish, at the race's average pace."""
    horses = race.get("horses", [])
    board = race["leaderboard"]
    secs = race.get("raceSeconds", 0.0)
    if not horses or secs <= 0:
        return None
    pace = race.get("raceDistance", 880.0) / secs
    est = []
    for h, row in zip(horses, board):
        if h["finished"]:
            est.append(parse_time(row["time"]))
        else:
            est.append(secs + max(0.0, h["behind"]) / pace)
    return max(est) - min(est)


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--binary", default="build/gallop")
    ap.add_argument("--seeds", default="1-100")
    ap.add_argument("--races", type=int, default=3)
    ap.add_argument("--strategy", default="")
    ap.add_argument("--fixed-dt", type=float, default=0.0)
    ap.add_argument("--jobs", type=int, default=4)
    ap.add_argument("--assets-dir", default="", help="content to race on instead of the built-in assets")
    ap.add_argument("--out", default="")
    ap.add_argument("--reuse", action="store_true", help="read reports already in --out")
    ap.add_argument("--lap", type=float, default=442.74, help="one lap of the track, units")
    ap.add_argument("--detail", action="store_true", help="one line per race")
    ap.add_argument("--json", action="store_true", help="the summary as one JSON line")
    args = ap.parse_args()
    if not args.out:
        args.out = tempfile.mkdtemp(prefix="gallop-reports-")
    os.makedirs(args.out, exist_ok=True)
    seeds = seed_list(args.seeds)
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        paths = list(pool.map(lambda s: run_one(args, s), seeds))

    races = wins = top3 = bad = stranded = missed = unreadable = 0
    gaps, changes, seconds, closest = [], [], [], []
    for seed, path in zip(seeds, paths):
        try:
            report = json.load(open(path))
        except (OSError, ValueError):
            unreadable += 1
            print(f"seed {seed}: no report", file=sys.stderr)
            continue
        for i, race in enumerate(report["races"]):
            races += 1
            pos = race["playerPosition"]
            wins += pos == 1
            top3 += 1 <= pos <= 3
            faults, lost, skipped = check_race(race, args.lap)
            bad += bool(faults)
            stranded += len(lost)
            missed += len(skipped)
            gap = field_gap(race)
            if gap is not None:
                gaps.append(gap)
            changes.append(race.get("placeChanges", 0))
            seconds.append(race.get("raceSeconds", 0.0))
            if "closestHorses" in race:
                closest.append(race["closestHorses"])
            if args.detail or faults or lost or skipped:
                extra = "; ".join(faults + [f"stranded {h['riderName']} ({h['behind']:.0f} behind, "
                                            f"{h['longestBackward']:.1f} s backwards)" for h in lost] +
                                  [f"{h['riderName']} passed {h['checkpointsPassed']} checkpoints, "
                                   f"counted {h['checkpointsReached']}" for h in skipped])
                print(f"seed {seed} race {i + 1}: place {pos}, {race.get('raceSeconds', 0):.1f} s, "
                      f"gap {gap if gap is not None else 0:.1f} s, {race.get('placeChanges', 0)} changes"
                      + (f" -- {extra}" if extra else ""))
    med = lambda v: statistics.median(v) if v else 0.0
    summary = {
        "strategy": args.strategy or "default", "fixedDt": args.fixed_dt or 1 / 60, "races": races,
        "wins": wins, "winRate": round(100.0 * wins / races, 1) if races else 0.0,
        "top3": top3, "top3Rate": round(100.0 * top3 / races, 1) if races else 0.0,
        "resultMismatches": bad, "strandedRivals": stranded, "missedCheckpoints": missed,
        "gapMedian": round(med(gaps), 2), "gapMean": round(statistics.mean(gaps), 2) if gaps else 0.0,
        "placeChangesMedian": med(changes), "raceSecondsMedian": round(med(seconds), 2),
        "raceSecondsMin": round(min(seconds), 2) if seconds else 0, "raceSecondsMax": round(max(seconds), 2) if seconds else 0,
        # The deepest two horses' bodies went into each other in any race, metres (0: never
        # touched), and the races in which they went more than 5 cm deep.
        "worstOverlap": round(max(0.0, -min(closest)), 3) if closest else 0.0,
        "overlapRaces": sum(1 for c in closest if c < -0.05),
        "unreadable": unreadable, "reports": args.out,
    }
    if args.json:
        print(json.dumps(summary))
    else:
        for k, v in summary.items():
            print(f"{k:>20}: {v}")


if __name__ == "__main__":
    main()
