# Shared by the Windows end-to-end scripts under Wine (sourced after ../windowed/windowed_common.sh): the
# ALSA file sink the game's sound goes into, the named window's wait, screenshots of the game's picture,
# and the activation that gives a Wine window its key messages without a window manager.

# ALSA's default device writes into $work/audio.raw, under $work/home (the HOME of the programs started).
make_audio_sink() {
    mkdir -p "$work/home"
    cat >"$work/home/.asoundrc" <<ALSA
pcm.!default {
  type plug
  slave.pcm { type file slave.pcm "null" file "$work/audio.raw" format "raw" }
  slave.format S16_LE
  slave.rate 44100
  slave.channels 2
}
ALSA
}

# The visible window called $1, waited for up to 15 s while process $2 runs; its id goes to $window.
wait_for_named_window() {
    local deadline=$(($(now_ms) + 15000))
    window=""
    while [ "$(now_ms)" -lt "$deadline" ]; do
        kill -0 "$2" 2>/dev/null || fail "the program ended before its window \"$1\" appeared"
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)
        window=${window%%$'\n'*}
        [ -n "$window" ] && return 0
        sleep 0.05
    done
    fail "no window \"$1\" within 15 s"
}

shot() { import -window root "$work/$1.png"; }
# The place and size of window $1 on the screen: ox, oy, width, height.
window_geometry() {
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print "ox=" $4 } /Absolute upper-left Y/ { print "oy=" $4 }
        /^ *Width:/ { print "width=" $2 } /^ *Height:/ { print "height=" $2 }')"
}
crop_sig() {  # $1: shot, $2 $3: x y in the game's picture, $4 $5: width height
    convert "$work/$1.png" -crop "$4x$5+$((ox + $2))+$((oy + $3))" +repage -format '%#' info:
}
pixel() {  # $1: shot, $2 $3: x y in the game's picture -> "r,g,b"
    convert "$work/$1.png" -format "%[fx:int(255*p{$((ox + $2)),$((oy + $3))}.r+0.5)],%[fx:int(255*p{$((ox + $2)),$((oy + $3))}.g+0.5)],%[fx:int(255*p{$((ox + $2)),$((oy + $3))}.b+0.5)]" info:
}
# Without a window manager Wine makes a window the active one (the one its key messages go to) on a click,
# not on the X focus alone.
activate() {
    xdotool windowfocus --sync "$1"
    xdotool mousemove --window "$1" 5 5 click 1
    sleep 0.3
}
audio_seconds() { awk -v b="$(stat -c %s "$work/audio.raw" 2>/dev/null || echo 0)" 'BEGIN { printf "%.3f", b / 176400 }'; }
audio_max() {  # $1 [$2]: from (and to) in seconds of the audio file -> its largest amplitude there
    local range=("$1")
    [ -n "${2:-}" ] && range+=("=$2")
    sox -t raw -r 44100 -e signed -b 16 -c 2 -L "$work/audio.raw" -n trim "${range[@]}" stat 2>&1 |
        awk '/^Maximum amplitude/ { print $3 }'
}
