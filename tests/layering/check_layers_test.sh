#!/usr/bin/env bash
# The layer check itself: the tree as it is passes, and each kind of upward include planted in a copy of it
# makes the check fail, naming the file.
# Usage: check_layers_test.sh SOURCE_ROOT
set -uo pipefail
root=$(realpath "${1:?usage: check_layers_test.sh SOURCE_ROOT}")
check="$(dirname "$(realpath "$0")")/check_layers.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-layers.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fresh() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    cp -r "$root/game" "$root/draw" "$root/platform" "$work/tree/"
}

fresh
bash "$check" "$work/tree" >/dev/null || { echo "FAIL: the tree as it is breaks the layers"; failures=1; }

# FILE INCLUDE: a line planted at the end of FILE (created when missing).
while read -r file include; do
    fresh
    mkdir -p "$work/tree/$(dirname "$file")"
    printf '#include "%s"\n' "$include" >>"$work/tree/$file"
    if out=$(bash "$check" "$work/tree"); then
        echo "FAIL: $file including $include passed"
        failures=1
    elif ! grep -qF "$file includes" <<<"$out"; then
        echo "FAIL: $file including $include was not named: $out"
        failures=1
    fi
done <<'CASES'
game/pace.cpp draw/playfield.h
game/board.h draw/sprite.h
game/settling.cpp platform/sdl/sdl_objects.h
game/ranking.cpp platform/headless/headless.h
game/fall.cpp game/main_loop.h
draw/panels.cpp game/main_loop.h
draw/sprite.cpp platform/sdl/sdl_objects.h
game/main_loop.cpp platform/headless/headless.h
platform/window.cpp game/board.h
platform/graphics.cpp draw/sprite.h
platform/sound.cpp platform/sdl/sdl_objects.h
platform/sdl/window_sdl.cpp game/board.h
platform/headless/backend_headless.cpp draw/sprite.h
platform/win32/window_win32.cpp game/main_loop.h
CASES

[[ $failures -eq 0 ]] && echo PASS
exit "$failures"
