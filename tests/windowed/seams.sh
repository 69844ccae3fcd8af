#!/usr/bin/env bash
# The picture scaled to windows of many sizes on SDL's software renderer, the one every machine without a
# GPU gets: the score strip and the ranking panel show no pixel of the background between their sprites.
# Usage: seams.sh KARVUN_EXECUTABLE ASSETS_DIR
karvun=$(realpath "$1")
assets=$(realpath "$2")
export XVFB_SCREEN=1280x1024x24
source "$(dirname "$0")/windowed_common.sh"

start_xvfb
make_game_dir "$assets"
cd "$work/game"
settings="$XDG_CONFIG_HOME/karvun/settings.ini"
mkdir -p "$(dirname "$settings")"

# Inside these rectangles of the 640 x 480 picture (the score strip and the ranking panel, four picture pixels
# in from their edges) every pixel is the panel's own; the background's grey shows only through a seam.
panels=("404 44 182 24" "324 134 292 214")
background="#C0C0C0"

# $1 $2: the window's size; prints the background pixels counted inside the panels.
seam_pixels() {
    local w=$1 h=$2 total=0 panel x y pw ph scale vw vh ox oy n
    printf '[Settings]\nwindow_width=%s\nwindow_height=%s\n' "$w" "$h" >"$settings"
    rm -f "$work/frames.log"
    start_group env SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=dummy KARVUN_FRAME_LOG="$work/frames.log" \
        "$karvun" 2>"$work/play.err"
    local pid=$started
    wait_for_window "$pid"
    local deadline=$(($(now_ms) + patience_ms))
    until [ "$(wc -l 2>/dev/null <"$work/frames.log" || echo 0)" -ge 30 ]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "no 30 frames at $w x $h"
        sleep 0.05
    done
    # The window that shows the frames, looked up again: on a busy machine the first one found can be one
    # the game's start made and replaced.
    wait_for_window "$pid"
    local cw ch
    eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ { print "wx=" $4 } /Absolute upper-left Y/ { print "wy=" $4 }
        /^ *Width:/ { print "cw=" $2 } /^ *Height:/ { print "ch=" $2 }')"
    [ "$cw x $ch" = "$w x $h" ] || fail "the window is $cw x $ch, not $w x $h"
    import -window root -crop "${w}x${h}+${wx}+${wy}" +repage "$work/shot.png"
    kill -TERM "$pid"
    wait_for_exit "$pid" 10
    # The picture keeps its shape, centred.
    read -r scale vw vh ox oy < <(awk -v w="$w" -v h="$h" 'BEGIN {
        s = w / 640 < h / 480 ? w / 640 : h / 480
        printf "%f %d %d %d %d\n", s, 640 * s, 480 * s, (w - int(640 * s)) / 2, (h - int(480 * s)) / 2 }')
    for panel in "${panels[@]}"; do
        read -r x y pw ph <<<"$panel"
        local geometry
        geometry=$(awk -v s="$scale" -v ox="$ox" -v oy="$oy" -v x="$x" -v y="$y" -v pw="$pw" -v ph="$ph" \
            'BEGIN { printf "%dx%d+%d+%d", pw * s, ph * s, ox + x * s + 1, oy + y * s + 1 }')
        n=$(convert "$work/shot.png" -crop "$geometry" +repage -fill white -opaque "$background" \
            -fill black +opaque white -format '%[fx:int(mean*w*h+0.5)]' info:)
        total=$((total + n))
    done
    echo "$total"
}

failed=0
for size in ${SEAM_SIZES:-640x480 1024x768 1000x700 1152x864 853x640 903x517 1280x960 700x525 800x600 1920x1000}; do
    w=${size%x*}
    h=${size#*x}
    [ "$w" -le 1280 ] && [ "$h" -le 1024 ] || continue
    n=$(seam_pixels "$w" "$h")
    echo "$w x $h: $n background pixels inside the panels"
    [ "$n" = 0 ] || failed=1
done
[ "$failed" = 0 ] || fail "the background shows through the panels at some window sizes"
echo "no seams at any size"
