#!/usr/bin/env bash
# Builds the game and starts it from assets/ (the ranking file Karvun.dat is written there).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh play
cmake --preset release -DKARVUN_BENCH=OFF -DKARVUN_TESTS=OFF >/dev/null
cmake --build --preset release -j "$(nproc)" --target karvun
cd assets
exec ../build/release/programs/karvun "$@"
