#!/usr/bin/env bash
# Builds everything and runs every test: the debug build, the libFuzzer targets for a bounded time (seconds
# per target in KARVUN_FUZZ_SECONDS, default 60), then the AddressSanitizer + UndefinedBehaviorSanitizer build;
# after the debug build, the Windows stage and the browser stage.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)
run_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}
# Each stage says how long it took, so that a slow machine's run shows where its time went.
start=$(date +%s)
stage() {
  local from
  from=$(date +%s)
  "$@"
  echo "test.sh: '$*' took $(($(date +%s) - from)) s ($(($(date +%s) - start)) s in all, $jobs cores)"
}
stage bash tools/deps.sh test
stage run_preset debug
stage bash tools/test_windows.sh
stage bash tools/test_web.sh
stage bash tools/fuzz.sh "${KARVUN_FUZZ_SECONDS:-60}"
stage run_preset asan
stage bash tools/test_install.sh
