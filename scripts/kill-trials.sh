#!/usr/bin/env bash
# Kills the game with SIGKILL at random moments of an autoplayed run, again and again on one data
# folder, and checks after each kill that the store opens, passes SQLite's integrity check and
# holds every reward the log said was paid. Not part of CI: it takes about a minute.
# The run starts in the race, not the menu: from the menu the scripted player also spends coins
# (horses, care visits) after its last reward line, and the wallet could not be checked against it.
#
#   bash scripts/kill-trials.sh [TRIALS=50] [GALLOP=./build/gallop]
set -euo pipefail
cd "$(dirname "$0")/.."
trials=${1:-50}
gallop=${2:-./build/gallop}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# The wallet the store holds, and the wallet the last "Reward ... paid" line of the log names.
check() {
  python3 - "$data" <<'PY'
import re, sqlite3, sys
folder = sys.argv[1]
db = sqlite3.connect(f"file:{folder}/prefs.sqlite3?mode=ro", uri=True)
ok = db.execute("PRAGMA integrity_check").fetchone()[0]
row = dict(db.execute("SELECT key, value FROM prefs WHERE key IN ('InTEgeRCoinsInTEgeR', 'InTEgeRGemsInTEgeR')"))
coins, gems = row.get("InTEgeRCoinsInTEgeR", 270), row.get("InTEgeRGemsInTEgeR", 5)
logged = re.findall(r'Reward ".*" paid: wallet (\d+) coins, (\d+) gems', open(f"{folder}/gallop.log").read())
lc, lg = (int(logged[-1][0]), int(logged[-1][1])) if logged else (270, 5)
state = "ok" if (coins, gems) == (lc, lg) else ("ahead" if coins >= lc and gems >= lg else "LOST")
print(ok, state, coins, gems, lc, lg, len(logged))
PY
}

passed=0 lost=0 ahead=0 damaged=0
for ((i = 1; i <= trials; ++i)); do
  "$gallop" --headless --autoplay --races 5 --scene Gameplay --seed "$i" --data-dir "$data" >/dev/null 2>&1 &
  pid=$!
  sleep "$(python3 -c 'import random; print(random.uniform(0.05, 1.4))')"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  read -r integrity state coins gems lc lg rewards < <(check)
  [[ $integrity == ok ]] || ((++damaged))
  case $state in ok) ((++passed)) ;; ahead) ((++ahead)) ;; *) ((++lost)) ;; esac
  printf 'trial %2d: integrity %s, wallet %s coins %s gems, last logged %s/%s (%s rewards logged so far): %s\n' \
    "$i" "$integrity" "$coins" "$gems" "$lc" "$lg" "$rewards" "$state"
done
# The next start must open the store as it is, with no damage reported.
"$gallop" --headless --frames 5 --data-dir "$data" >/dev/null 2>&1
if grep -q "cannot be read\|could not be opened" "$data/gallop.log"; then ((++damaged)); fi
echo "trials $trials: wallet as logged $passed, ahead of the log (killed between the save and its line) $ahead, rewards lost $lost, damaged stores $damaged"
[[ $lost == 0 && $damaged == 0 ]]
