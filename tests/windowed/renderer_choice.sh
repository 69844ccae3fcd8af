#!/usr/bin/env bash
# The renderer the game chooses under Xvfb, where OpenGL is Mesa's software rasterizer: SDL's software
# renderer shown directly, said only with --verbose; the player's SDL_RENDER_DRIVER still wins; and the
# title picture is the same, pixel for pixel, on both paths.
# Usage: renderer_choice.sh KARVUN_EXECUTABLE ASSETS_DIR
karvun=$(realpath "$1")
assets=$(realpath "$2")
source "$(dirname "$0")/windowed_common.sh"

start_xvfb
make_game_dir "$assets"
cd "$work/game"

# $1: name; the rest: environment and options. Leaves the title picture in $work/$1.png and stderr in
# $work/$1.err; the blink shows its first image for 100 frames, so both shots see the same frame content.
title_shot() {
    local name=$1
    shift
    start_group env SDL_AUDIODRIVER=dummy "$@" 2>"$work/$name.err"
    local pid=$started
    wait_for_window "$pid"
    eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print "ox=" $4 } /Absolute upper-left Y/ { print "oy=" $4 }')"
    sleep 0.7
    import -window root -crop "640x480+$ox+$oy" +repage "$work/$name.png"
    kill -TERM "$pid"
    wait_for_exit "$pid" 10
}

title_shot chosen "$karvun" --verbose
grep -q "software renderer shown directly" "$work/chosen.err" ||
    { cat "$work/chosen.err" >&2; fail "under Xvfb the software renderer was not chosen"; }
[ "$(grep -c '^karvun: picture' "$work/chosen.err")" = 1 ] || fail "the choice was not said exactly once"

title_shot forced SDL_RENDER_DRIVER=opengl "$karvun" --verbose
grep -q "SDL's opengl renderer, as SDL_RENDER_DRIVER" "$work/forced.err" ||
    { cat "$work/forced.err" >&2; fail "SDL_RENDER_DRIVER=opengl did not win"; }

title_shot quiet "$karvun"
[ ! -s "$work/quiet.err" ] || { cat "$work/quiet.err" >&2; fail "without --verbose the game printed something"; }

differing=$(compare -metric AE "$work/chosen.png" "$work/forced.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the two paths' title pictures differ in $differing pixels"
# A picture, not an empty window: the grid's teal and the discs' colours are there.
colours=$(convert "$work/chosen.png" -unique-colors -format '%w' info:)
[ "$colours" -gt 8 ] || fail "the title picture has only $colours colours"
echo "renderer choice: software path chosen, SDL_RENDER_DRIVER respected, pictures identical ($colours colours)"
