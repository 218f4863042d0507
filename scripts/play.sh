#!/usr/bin/env bash
# Set up, build and start the game. Extra arguments go to gallop (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGALLOP_BUILD_TESTS=OFF -DGALLOP_BUILD_BENCH=OFF >/dev/null
cmake --build build --target gallop
exec ./build/gallop "$@"
