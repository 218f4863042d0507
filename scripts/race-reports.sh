#!/usr/bin/env bash
# Writes the reports and race log lines of seeds FIRST..LAST (default 1..20) of a gallop binary
# into one file, so two builds can be compared with diff: the same seed must give the same race.
# HORSES (default: the field the assets give) runs a larger or smaller field, through a copy of
# the assets with that many horses in the race settings.
# RACE_FLAGS adds flags to every run (e.g. RACE_FLAGS="--fixed-dt 0.1").
# Usage: scripts/race-reports.sh BINARY OUT [FIRST LAST [RACES [HORSES]]]
set -euo pipefail
bin=$(realpath "$1") out=$2 first=${3:-1} last=${4:-20} races=${5:-2} horses=${6:-}
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
read -r -a flags <<< "${RACE_FLAGS:-}"
if [ -n "$horses" ]; then
  cp -r "$repo/assets" "$work/assets"
  python3 - "$work/assets/race/settings.json" "$horses" <<'PY'
import json, sys
path, horses = sys.argv[1], int(sys.argv[2])
with open(path) as f:
    settings = json.load(f)
settings["computerHorse"]["count"] = horses - 1  # the player rides the other one
with open(path, "w") as f:
    json.dump(settings, f, indent=2)
PY
  flags+=(--assets-dir "$work/assets")
fi
seq "$first" "$last" | xargs -P 4 -I{} bash -c \
  'mkdir -p "$1/d{}" && "$2" --headless --autoplay --races "$3" --seed {} --data-dir "$1/d{}" --report "$1/r{}.json" "${@:4}" \
     2>&1 | grep -E "Race over|stopped after" > "$1/l{}.txt"' _ "$work" "$bin" "$races" ${flags[@]+"${flags[@]}"}
: > "$out"
for s in $(seq "$first" "$last"); do
  { echo "== seed $s"; cat "$work/r$s.json" "$work/l$s.txt"; } >> "$out"
done
echo "wrote $out"
