#!/usr/bin/env bash
# Builds the game and starts it, from wherever this is called, with the repository's assets as its files.
# The scores go to the player's own ranking file ($XDG_DATA_HOME/karvun/Karvun.dat, by default
# ~/.local/share/karvun/Karvun.dat), never into the work tree. Arguments are passed on to the game.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
bash "$repo/tools/deps.sh" play
cd "$repo"
# A build directory of its own, so that the release build keeps its tests.
cmake --preset play >/dev/null
cmake --build --preset play -j "$(nproc)" --target karvun
cd - >/dev/null
exec "$repo/build/play/programs/karvun" --data "$repo/assets" "$@"
