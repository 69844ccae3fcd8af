#!/usr/bin/env bash
# The assists and the more sounds in the window, over a replay of a short game whose own effects are silent
# (five landings, no row, no special disc firing): with them off the sound is silence and the picture shows
# no label; turned on in the settings file, the landings, the captures and the new game are heard and the
# NEXT label is drawn over the picture.
# Usage: assists_sounds.sh KARVUN ASSETS_DIR
karvun=$(realpath "$1")
assets=$(realpath "$2")
source "$(dirname "$0")/windowed_common.sh"

start_xvfb
make_game_dir "$assets"
cd "$work/game"
settings="$XDG_CONFIG_HOME/karvun/settings.ini"
mkdir -p "$(dirname "$settings")"
# 45 frames of the title, Space, Down held: five landings straight down in column 4.
printf '45\n5 57\n200 208\n60\n' >"$work/game.keys"
pixel() {  # $1: shot, $2 $3: x y -> "r,g,b"
    convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}

# $1: on or off. Replays the game with the more sounds and every assist so; the largest amplitude heard goes
# to $loudest, a shot of the window at the 100th frame to $1.png.
replay() {
    local switch=$1
    printf '[Settings]\nmore_sounds=%s\nassist_landing_preview=%s\nassist_marked_disc=%s\nassist_next_label=%s\nassist_game_over=%s\nassist_pace_caption=%s\n' \
        "$switch" "$switch" "$switch" "$switch" "$switch" "$switch" >"$settings"
    rm -f "$work/audio.raw"
    start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" "$karvun" --replay "$work/game.keys"
    wait_for_window "$pid"
    local deadline=$(($(now_ms) + patience_ms))
    until [ "$(wc -l 2>/dev/null <"$frame_log" || echo 0)" -ge 100 ]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "no 100 frames of the replay"
        sleep 0.02
    done
    import -window "$window" "$work/$switch.png"
    wait_for_exit "$pid" 20
    [ "$status" = 0 ] || fail "the replay ended with status $status"
    loudest=$(sox "${disk_audio[@]}" "$work/audio.raw" -n stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }')
}

replay off
[ "$loudest" = "0.000000" ] || fail "the game's own effects were heard ($loudest): the test's game is not silent"
# Where the label's N is drawn, the clear grey of the picture.
[ "$(pixel off 315 13)" = "192,192,192" ] || fail "something over the picture with the assists off: $(pixel off 315 13)"
replay on
awk -v l="$loudest" 'BEGIN { exit !(l > 0.05) }' || fail "the more sounds were not heard: largest amplitude $loudest"
[ "$(pixel on 315 13)" = "255,204,64" ] || fail "no NEXT label with the assists on: $(pixel on 315 13)"
echo "more sounds: silence off, $loudest at most on; the NEXT label drawn only when on"
echo PASS
