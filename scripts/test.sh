#!/usr/bin/env bash
# Set up, build with warnings as errors and run the whole test suite.
# BUILD_DIR and extra CMake flags (CMAKE_ARGS) can be given, as .ci/run does for the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
build="${BUILD_DIR:-build}"
jobs="$(nproc)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGALLOP_WERROR=ON ${CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$jobs"
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
  ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300
