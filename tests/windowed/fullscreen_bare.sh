#!/usr/bin/env bash
# Fullscreen on an X server without a window manager, where nobody answers SDL's request for the whole
# screen: F11 makes the window cover the screen, and F11 again gives it back its place and size, wholly on
# the screen; a game that starts fullscreen there covers the screen too, and the remembered size stays the
# window's own.
# Usage: fullscreen_bare.sh KARVUN ASSETS_DIR
karvun=$(realpath "$1")
assets=$(realpath "$2")
source "$(dirname "$0")/windowed_common.sh"

start_xvfb
make_game_dir "$assets"
cd "$work/game"
settings="$XDG_CONFIG_HOME/karvun/settings.ini"
geometry() {  # $1: window -> "X Y W H"
    xwininfo -id "$1" | awk '/Absolute upper-left X/ { x = $4 } /Absolute upper-left Y/ { y = $4 }
        /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print x, y, w, h }'
}
# Waits for window $1 to have the geometry $2.
wait_for_geometry() {
    local deadline=$(($(now_ms) + patience_ms))
    until [ "$(geometry "$1")" = "$2" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "the window is at $(geometry "$1"), not $2"
        sleep 0.05
    done
}

start_game SDL_AUDIODRIVER=dummy "$karvun"
wait_for_window "$pid"
game_window=$window
wait_for_frames 10
read -r x y w h < <(geometry "$game_window")
[ "$w x $h" = "640 x 480" ] || fail "the first window is $w x $h"
xdotool windowfocus --sync "$game_window"
tap F11
wait_for_geometry "$game_window" "0 0 1024 768"
wait_for_frames 5
import -window root "$work/full.png"
# The picture fills the screen's height, centred: the board's green at its left, the bars grey.
[ "$(convert "$work/full.png" -format '%[fx:int(255*p{60,400}.g+0.5)]' info:)" -gt 100 ] || fail "no board on the whole screen"
tap F11
wait_for_geometry "$game_window" "$x $y 640 480"
echo "without a window manager: F11 covers the screen (1024 x 768 at 0, 0), F11 again gives back $x, $y, 640 x 480"
tap F11
wait_for_geometry "$game_window" "0 0 1024 768"
quit_with_escape "$pid"
wait_for_exit "$pid" 5
grep -q '^fullscreen=on' "$settings" || fail "fullscreen was not remembered: $(cat "$settings")"
grep -q '^window_width=640' "$settings" || fail "the remembered width is the screen's: $(cat "$settings")"

# Started fullscreen, it covers the screen at once; F11 gives it its own size, on the screen.
start_game SDL_AUDIODRIVER=dummy "$karvun"
wait_for_window "$pid"
game_window=$window
wait_for_geometry "$game_window" "0 0 1024 768"
xdotool windowfocus --sync "$game_window"
tap F11
deadline=$(($(now_ms) + patience_ms))
until read -r x y w h < <(geometry "$game_window") && [ "$w x $h" = "640 x 480" ]; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "leaving fullscreen gave $w x $h"
    sleep 0.05
done
[ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le 1024 ] && [ $((y + h)) -le 768 ] ||
    fail "the window left the screen: $x, $y, $w x $h"
quit_with_escape "$pid"
wait_for_exit "$pid" 5
echo "started fullscreen: the screen covered, then $w x $h at $x, $y"
echo PASS
