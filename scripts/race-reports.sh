#!/usr/bin/env bash
# Writes the reports and race log lines of seeds FIRST..LAST (default 1..20) of a gallop binary
# into one file, so two builds can be compared with diff: the same seed must give the same race.
# Usage: scripts/race-reports.sh BINARY OUT [FIRST LAST [RACES]]
set -euo pipefail
bin=$(realpath "$1") out=$2 first=${3:-1} last=${4:-20} races=${5:-2}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
seq "$first" "$last" | xargs -P 4 -I{} sh -c \
  'mkdir -p "$1/d{}" && "$2" --headless --autoplay --races "$3" --seed {} --data-dir "$1/d{}" --report "$1/r{}.json" \
     2>&1 | grep -E "Race over|stopped after" > "$1/l{}.txt"' _ "$work" "$bin" "$races"
: > "$out"
for s in $(seq "$first" "$last"); do
  { echo "== seed $s"; cat "$work/r$s.json" "$work/l$s.txt"; } >> "$out"
done
echo "wrote $out"
