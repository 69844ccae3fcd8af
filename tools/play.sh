#!/usr/bin/env bash
# Builds the game and starts it from assets/ (the ranking file Karvun.dat is written there).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh play
# A build directory of its own, so that the release build keeps its tests.
cmake --preset play >/dev/null
cmake --build --preset play -j "$(nproc)" --target karvun
cd assets
exec ../build/play/programs/karvun "$@"
