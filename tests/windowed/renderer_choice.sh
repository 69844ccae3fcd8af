#!/usr/bin/env bash
# The renderer the game chooses under Xvfb on a machine without a GPU device, where OpenGL could only be
# Mesa's software rasterizer: SDL's software renderer shown directly, without loading OpenGL at all, said only
# with --verbose; LIBGL_ALWAYS_SOFTWARE gives the same; the player's SDL_RENDER_DRIVER still wins; and the
# title picture is the same, pixel for pixel, on both paths.
# Usage: renderer_choice.sh KARVUN_EXECUTABLE ASSETS_DIR
karvun=$(realpath "$1")
assets=$(realpath "$2")
source "$(dirname "$0")/windowed_common.sh"

start_xvfb
make_game_dir "$assets"
cd "$work/game"

# $1: name; the rest: environment and options. Leaves the title picture in $work/$1.png, stderr in
# $work/$1.err and the libraries mapped in $work/$1.maps; the blink shows its first image for 100 frames, so
# both shots see the same frame content.
title_shot() {
    local name=$1
    shift
    start_game SDL_AUDIODRIVER=dummy "$@" 2>"$work/$name.err"
    wait_for_window "$pid"
    client_origin "$window"
    wait_for_frame_number 40
    import -window root -crop "640x480+$ox+$oy" +repage "$work/$name.png"
    awk '$6 ~ /\.so/ { print $6 }' "/proc/$pid/maps" | sort -u >"$work/$name.maps"
    kill -TERM "$pid"
    wait_for_exit "$pid" 10
}

title_shot chosen "$karvun" --verbose
grep -q "software renderer shown directly" "$work/chosen.err" ||
    { cat "$work/chosen.err" >&2; fail "under Xvfb the software renderer was not chosen"; }
[ "$(grep -c '^karvun: picture' "$work/chosen.err")" = 1 ] || fail "the choice was not said exactly once"
# Mesa's GL libraries (the rasterizer, LLVM behind it) never loaded: the answer was known beforehand.
gl_libraries() { grep -E '/(libGL|libGLX|libEGL|libLLVM|[a-z_]*_dri\.so|libgallium)' "$work/$1.maps" || true; }
if [ ! -e /dev/dri ] && [ ! -e /dev/nvidiactl ] && [ ! -e /dev/dxg ]; then
    grep -q "no GPU for OpenGL here" "$work/chosen.err" || fail "no GPU device, yet not said: $(cat "$work/chosen.err")"
    [ -z "$(gl_libraries chosen)" ] || fail "OpenGL was loaded without a GPU device: $(gl_libraries chosen | tr '\n' ' ')"
fi
title_shot mesa_software LIBGL_ALWAYS_SOFTWARE=1 "$karvun" --verbose
grep -q "software renderer shown directly: no GPU for OpenGL here (LIBGL_ALWAYS_SOFTWARE is set)" \
    "$work/mesa_software.err" || fail "LIBGL_ALWAYS_SOFTWARE=1 not heeded: $(cat "$work/mesa_software.err")"
[ -z "$(gl_libraries mesa_software)" ] || fail "OpenGL loaded with LIBGL_ALWAYS_SOFTWARE=1"

title_shot forced SDL_RENDER_DRIVER=opengl "$karvun" --verbose
grep -q "SDL's opengl renderer, as SDL_RENDER_DRIVER" "$work/forced.err" ||
    { cat "$work/forced.err" >&2; fail "SDL_RENDER_DRIVER=opengl did not win"; }
# The library check sees OpenGL where it is loaded.
[ -n "$(gl_libraries forced)" ] || fail "no GL library seen in the opengl renderer's process"

title_shot quiet "$karvun"
[ ! -s "$work/quiet.err" ] || { cat "$work/quiet.err" >&2; fail "without --verbose the game printed something"; }

for other in forced mesa_software; do
    differing=$(compare -metric AE "$work/chosen.png" "$work/$other.png" null: 2>&1 || true)
    [ "$differing" = 0 ] || fail "the $other title picture differs from the chosen path's in $differing pixels"
done
# A picture, not an empty window: the grid's teal and the discs' colours are there.
colours=$(convert "$work/chosen.png" -unique-colors -format '%w' info:)
[ "$colours" -gt 8 ] || fail "the title picture has only $colours colours"
echo "renderer choice: software path chosen ($(grep '^karvun: picture' "$work/chosen.err" | sed 's/^karvun: //'))," \
    "SDL_RENDER_DRIVER respected, pictures identical ($colours colours)"
