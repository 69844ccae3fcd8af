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
    local folder
    for folder in platform formats game draw loop modern backends programs tools; do
        cp -r "$root/$folder" "$work/tree/"
    done
}

fresh
bash "$check" "$work/tree" >/dev/null || { echo "FAIL: the tree as it is breaks the layers"; failures=1; }

# FILE INCLUDE: a line planted at the end of FILE (created when missing).
while read -r file include; do
    fresh
    mkdir -p "$work/tree/$(dirname "$file")"
    printf '#include %s\n' "$include" >>"$work/tree/$file"
    if out=$(bash "$check" "$work/tree"); then
        echo "FAIL: $file including $include passed"
        failures=1
    elif ! grep -qF "$file includes" <<<"$out"; then
        echo "FAIL: $file including $include was not named: $out"
        failures=1
    fi
done <<'CASES'
game/pace.cpp "draw/playfield.h"
game/board.h "draw/sprite.h"
game/settling.cpp "backends/sdl/sdl_objects.h"
game/ranking.cpp "backends/headless/headless.h"
game/fall.cpp "loop/main_loop.h"
game/board.cpp "modern/settings.h"
draw/panels.cpp "loop/main_loop.h"
draw/sprite.cpp "backends/sdl/sdl_objects.h"
loop/main_loop.cpp "backends/headless/headless.h"
loop/main_loop.cpp "modern/settings.h"
platform/window.cpp "game/board.h"
platform/graphics.cpp "draw/sprite.h"
platform/sound.cpp "backends/sdl/sdl_objects.h"
platform/keyboard.cpp "modern/game_keys.h"
platform/asset_files/bitmap_decode.cpp "platform/window.h"
platform/asset_files/bitmap_decode.cpp "tools/assetgen/bmp_file.h"
platform/profile/profile.cpp "platform/graphics.h"
formats/key_script.cpp "game/board.h"
modern/settings.cpp "backends/sdl/players_sdl.h"
modern/overlay.cpp "programs/command_line.h"
backends/sdl/window_sdl.cpp "game/board.h"
backends/sdl/window_sdl.cpp "backends/win32/win32_objects.h"
backends/headless/backend_headless.cpp "draw/sprite.h"
backends/win32/window_win32.cpp "loop/main_loop.h"
backends/sdl/players_sdl.cpp "modern/players.h"
backends/web/window_web.cpp "modern/frame_keys.h"
backends/win32/graphics_win32.cpp "modern/settings.h"
backends/headless/players_headless.cpp "modern/players.h"
backends/win32/graphics_win32.cpp "tools/assetgen/bmp_file.h"
backends/sdl/sound_sdl.cpp "programs/replays.h"
programs/command_line.cpp "backends/sdl/sdl_objects.h"
programs/replays.cpp "backends/headless/headless.h"
programs/sim_main.cpp "backends/sdl/sdl_objects.h"
tools/assetgen/bmp_file.cpp "formats/trace_format.h"
platform/window.cpp <windows.h>
game/board.cpp <windows.h>
modern/settings.cpp <windows.h>
programs/karvun_main.cpp <windows.h>
backends/sdl/window_sdl.cpp <windows.h>
platform/graphics.cpp <SDL.h>
modern/overlay.cpp <SDL.h>
backends/win32/window_win32.cpp <SDL.h>
platform/window.cpp <emscripten.h>
CASES

[[ $failures -eq 0 ]] && echo PASS
exit "$failures"
