# Shared by the Windows end-to-end scripts under Wine (sourced after ../windowed/windowed_common.sh, whose
# screenshots, frame waits and audio probes they use): the ALSA file sink the game's sound goes into, the
# named window's wait, and the activation that gives a Wine window its key messages without a window manager.

# ALSA's default device writes into $audio under $work/home (the HOME of the programs started), in the
# format the shared audio probes then read.
make_audio_sink() {
    mkdir -p "$work/home"
    cat >"$work/home/.asoundrc" <<ALSA
pcm.!default {
  type plug
  slave.pcm { type file slave.pcm "null" file "$audio" format "raw" }
  slave.format S16_LE
  slave.rate 44100
  slave.channels 2
}
ALSA
    disk_audio=(-t raw -r 44100 -e signed -b 16 -c 2 -L)
    disk_audio_bytes_per_second=176400
}

# The visible window called $1, waited for while process $2 runs (a hang guard of the patience: on two busy
# cores a Wine program's window has taken over ten seconds); its id goes to $window.
wait_for_named_window() {
    local deadline=$(($(now_ms) + patience_ms))
    window=""
    while [ "$(now_ms)" -lt "$deadline" ]; do
        kill -0 "$2" 2>/dev/null || fail "the program ended before its window \"$1\" appeared"
        window=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)
        window=${window%%$'\n'*}
        [ -n "$window" ] && return 0
        sleep 0.05
    done
    fail "no window \"$1\" within $((patience_ms / 1000)) s"
}

# Without a window manager Wine makes a window the active one (the one its key messages go to) on a click,
# not on the X focus alone.
activate() {
    xdotool windowfocus --sync "$1"
    xdotool mousemove --window "$1" 5 5 click 1
    sleep 0.3
}
