#!/usr/bin/env bash
# No sound device: the game starts all the same, says so once in a line above the board for a few seconds
# and in --verbose (with SDL's reason and how to get sound back), plays a game silently and ends with
# status 0. One case per way the device fails: a driver that does not exist, and one that cannot open.
# A settings file without a section header is read as the settings (its sound=off opens no device at all).
# Usage: silent_start.sh KARVUN ASSETS_DIR
karvun=$(realpath "$1")
assets=$(realpath "$2")
source "$(dirname "$0")/windowed_common.sh"

start_xvfb
make_game_dir "$assets"
cd "$work/game"
settings="$XDG_CONFIG_HOME/karvun/settings.ini"

# The notice's band across the top of the picture (rows 2 to 19): the number of white text pixels in it.
band_text_pixels() {
    convert "$work/$1.png" -crop "640x18+$ox+$((oy + 2))" +repage -fill black +opaque white -fill white -opaque white \
        -format '%[fx:int(mean*w*h+0.5)]' info:
}

silent_case() {  # $1: case name, then the environment that makes the device fail
    local name=$1
    shift
    rm -f Karvun.dat
    start_game "$@" "$karvun" --verbose 2>"$work/$name.err"
    wait_for_window "$pid"
    game_window=$window
    client_origin "$game_window"
    xdotool windowfocus --sync "$game_window"
    shot "$name-title"
    local lit
    lit=$(band_text_pixels "$name-title")
    [ "$lit" -gt 200 ] || fail "$name: no notice above the board ($lit text pixels)"
    # The title screen itself is drawn under it: the board's first cell is there.
    [ "$(pixel "$name-title" 40 40)" != "192,192,192" ] || fail "$name: no board under the notice"
    # A game, discs dropped, then Escape ends it and the window is closed.
    hold_key space 0.2
    xdotool keydown Down
    wait_for_frames 240
    xdotool keyup Down
    quit_with_escape "$pid"
    wait_for_exit "$pid" 10
    [ "$status" = 0 ] || fail "$name: status $status: $(cat "$work/$name.err")"
    grep -q '^karvun: no sound device could be opened (.*); the game plays without sound\. Connect a sound device' \
        "$work/$name.err" || fail "$name: --verbose does not say so: $(cat "$work/$name.err")"
    [ "$(grep -c 'no sound device' "$work/$name.err")" = 1 ] || fail "$name: said more than once"
    grep -q 'Error!!' "$work/$name.err" && fail "$name: a fatal message: $(cat "$work/$name.err")"
    local landings
    landings=$(sed -n 's/^karvun: [0-9]* frames, \([0-9]*\) landings, score .*/\1/p' "$work/$name.err")
    [ "${landings:-0}" -gt 0 ] || fail "$name: no disc landed: $(cat "$work/$name.err")"
    echo "$name: title drawn with the notice ($lit text pixels), a game played silently ($landings landings), status 0"
    echo "  $(grep 'no sound device' "$work/$name.err")"
}

silent_case no_driver SDL_AUDIODRIVER=no-such-driver
silent_case cannot_open SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=/nonexistent/karvun/audio.raw

# The notice goes after its few seconds: the band is the clear colour again.
start_game SDL_AUDIODRIVER=no-such-driver "$karvun"
wait_for_window "$pid"
client_origin "$window"
wait_for_frames $((60 * 7))
shot later
[ "$(band_text_pixels later)" = 0 ] || fail "the notice stayed after seven seconds of frames"
kill -TERM "$pid"
wait_for_exit "$pid" 10
[ "$status" = 0 ] || fail "status $status after the terminate signal"
echo "the notice is gone after 7 s"

# A file holding only sound=off, as a player writes it: no device is opened, so no notice either, and the
# file gets its header when written back.
printf 'sound=off\n' >"$settings"
start_game SDL_AUDIODRIVER=no-such-driver "$karvun" --verbose
wait_for_window "$pid"
client_origin "$window"
shot headerless
[ "$(band_text_pixels headerless)" = 0 ] || fail "sound=off without a header was not read: a notice shows"
kill -TERM "$pid"
wait_for_exit "$pid" 10
[ "$(head -n1 "$settings")" = "[Settings]" ] || fail "the file was not given its header: $(cat "$settings")"
grep -qx 'sound=off' "$settings" || fail "the player's line is gone: $(cat "$settings")"
echo "a settings file of only sound=off: read, no device opened, written back under [Settings]"
echo PASS
