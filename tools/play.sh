#!/usr/bin/env bash
# Builds the game and starts it, from wherever this is called, with the repository's assets as its files.
# The scores go to the player's own ranking file ($XDG_DATA_HOME/karvun/Karvun.dat, by default
# ~/.local/share/karvun/Karvun.dat), never into the work tree. Arguments are passed on to the game. The
# simulator, karvun-sim, is built beside it (build/play/programs/karvun-sim).
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
bash "$repo/tools/deps.sh" play
cd "$repo"
# A build directory of its own, so that the release build keeps its tests. Quiet unless it fails, so that
# what the game prints (its --help, say) is all there is to read.
log=$(mktemp "${TMPDIR:-/tmp}/karvun-play-build.XXXXXX")
if ! { cmake --preset play && cmake --build --preset play -j "$(nproc)" --target karvun karvun-sim; } >"$log" 2>&1; then
    cat "$log" >&2
    rm -f "$log"
    exit 1
fi
rm -f "$log"
cd - >/dev/null
exec "$repo/build/play/programs/karvun" --data "$repo/assets" "$@"
