#!/usr/bin/env bash
# The floors of the house, checked on every #include of every source folder. Each folder may include only
# the folders listed for it: the platform's face (with its asset files and profile functions below it) ->
# the line formats and the rules -> the picture -> the main loop and the players' home -> the back ends (which
# see the face and the line formats alone) ->
# the programs and tools. A program includes a back end in its own main file alone. A system's headers
# (<windows.h>, <SDL.h>, <emscripten.h>, X11) are included only by the back end for that system and by files
# named for it (*_win32.cpp, *_web.cpp).
# Prints each include that breaks a rule and fails when there is one.
# Usage: check_layers.sh SOURCE_ROOT
set -uo pipefail
root=${1:?usage: check_layers.sh SOURCE_ROOT}
cd "$root" || exit 2

face='platform/'
below_loop="draw/|game/|formats/|${face}"
# FOLDER ALLOWED-REGEX, the longest folder first: a quoted include must start with one of ALLOWED.
allowed() {
    case $1 in
        platform/asset_files/*) echo 'platform/asset_files/' ;;
        platform/profile/*) echo 'platform/profile/' ;;
        platform/*) echo "${face}" ;;
        formats/*) echo "formats/|${face}" ;;
        game/*) echo "game/|${face}" ;;
        draw/*) echo "draw/|game/|${face}" ;;
        loop/*) echo "loop/|${below_loop}" ;;
        modern/*) echo "modern/|${below_loop}" ;;
        # A back end knows the face alone (and the key scripts it plays): the players' features reach it
        # through the face's hooks, never by a call of its own.
        backends/*/*) local own=${1#backends/}; own=${own%%/*}; echo "backends/${own}/|formats/|${face}" ;;
        programs/karvun_main.cpp) echo "programs/|backends/sdl/|loop/|modern/|${below_loop}" ;;
        programs/karvun_windows.cpp) echo "programs/|backends/win32/|loop/|modern/|${below_loop}" ;;
        programs/karvun_web.cpp) echo "programs/|backends/web/|loop/|modern/|${below_loop}" ;;
        programs/sim_main.cpp) echo "programs/|backends/headless/|loop/|modern/|${below_loop}" ;;
        programs/*) echo "programs/|loop/|modern/|${below_loop}" ;;
        tools/assetgen/*) echo "tools/assetgen/|draw/|game/|${face}" ;;
        # The overlay shot draws the players' pictures over a frame: it stands above modern/ as a program does.
        tools/screenshot/overlay_shot_main.cpp) echo "tools/screenshot/|tools/assetgen/|modern/|${below_loop}" ;;
        tools/screenshot/*) echo "tools/screenshot/|tools/assetgen/|${below_loop}" ;;
        *) echo '' ;;
    esac
}

# A system header and the files that may include it.
system_rule() {
    local file=$1 header=$2
    case $header in
        windows.h|windowsx.h|shlobj.h|shellapi.h|d3d9*.h|dinput*.h|dsound.h|mmsystem.h|xinput.h|knownfolders.h|objbase.h)
            [[ $file == backends/win32/* || $file == *_win32.cpp || $file == programs/karvun_windows.cpp ]] ;;
        SDL*.h|SDL2/*)
            [[ $file == backends/sdl/* ]] ;;
        X11/*)
            [[ $file == backends/sdl/* ]] ;;
        emscripten.h|emscripten/*)
            [[ $file == backends/web/* || $file == *_web.cpp || $file == programs/karvun_web.cpp ]] ;;
        *) true ;;
    esac
}

include_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*(["<])([^">]+)[">]'
broken=0
while IFS= read -r file; do
    allow=$(allowed "$file")
    [[ -n $allow ]] || continue
    while IFS= read -r line; do
        [[ $line =~ $include_line ]] || continue
        kind=${BASH_REMATCH[1]} header=${BASH_REMATCH[2]}
        if [[ $kind == '"' ]]; then
            [[ $header =~ ^($allow) ]] && continue
            echo "${file%%/*} may not include ${header%/*}/: $file includes \"$header\""
        else
            system_rule "$file" "$header" && continue
            echo "system headers belong to their back end: $file includes <$header>"
        fi
        broken=$((broken + 1))
    done <"$file"
done < <(find platform formats game draw loop modern backends programs tools -type f \( -name '*.h' -o -name '*.cpp' \) 2>/dev/null | sort)

if [[ $broken -ne 0 ]]; then
    echo "$broken include(s) against the layers"
    exit 1
fi
echo "the layers hold"
