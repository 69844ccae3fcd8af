#!/usr/bin/env bash
# Builds everything and runs every test: the debug build, each libFuzzer target for a bounded time (seconds
# per target in KARVUN_FUZZ_SECONDS, default 60), then the AddressSanitizer + UndefinedBehaviorSanitizer build;
# after the debug build, the Windows stage and the browser stage.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test
jobs=$(nproc)
run_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  ctest --preset "$1" -j "$jobs"
}
run_preset debug
bash tools/test_windows.sh
bash tools/test_web.sh
bash tools/fuzz.sh "${KARVUN_FUZZ_SECONDS:-60}"
run_preset asan
bash tools/test_install.sh
