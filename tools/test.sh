#!/usr/bin/env bash
# Builds everything and runs every test: the debug build, then the AddressSanitizer + UndefinedBehaviorSanitizer
# build, then each fuzz target for a bounded time (seconds per target in KARVUN_FUZZ_SECONDS, default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test
jobs=$(nproc)
for preset in debug asan; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
bash tools/fuzz.sh "${KARVUN_FUZZ_SECONDS:-60}"
