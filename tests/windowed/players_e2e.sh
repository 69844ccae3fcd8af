#!/usr/bin/env bash
# The players' additions in the windowed game, in a virtual X server: pause freezes the game and resumes it,
# mute is silence, --no-sound opens no device, the settings file is written, read back and survives a bad
# value, and (under a window manager) the window keeps its minimum size and its restored size and fullscreen.
# Usage: players_e2e.sh KARVUN_EXECUTABLE ASSETS_DIR
karvun=$(realpath "$1")
assets=$(realpath "$2")
source "$(dirname "$0")/windowed_common.sh"

start_xvfb
make_game_dir "$assets"
game="$work/game"
settings="$XDG_CONFIG_HOME/karvun/settings.ini"
cd "$game"

shot() { import -window root "$work/$1.png"; }
# $1: shot, $2 $3: x y in the game's picture, $4 $5: width height -> a signature of the pixels
crop_sig() { convert "$work/$1.png" -crop "$4x$5+$((ox + $2))+$((oy + $3))" +repage -format '%#' info:; }
crop() { convert "$work/$1.png" -crop "$4x$5+$((ox + $2))+$((oy + $3))" +repage "$work/$6.png"; }
pixel() {  # $1: shot, $2 $3: x y in the game's picture -> "r,g,b"
    convert "$work/$1.png" -format "%[fx:int(255*p{$((ox + $2)),$((oy + $3))}.r+0.5)],%[fx:int(255*p{$((ox + $2)),$((oy + $3))}.g+0.5)],%[fx:int(255*p{$((ox + $2)),$((oy + $3))}.b+0.5)]" info:
}
frames() { wc -l <"$work/frames.log"; }
client_origin() {  # $1: window -> sets ox, oy, cw, ch (the client area's place and size)
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print "ox=" $4 } /Absolute upper-left Y/ { print "oy=" $4 }
        /^ *Width:/ { print "cw=" $2 } /^ *Height:/ { print "ch=" $2 }')"
}
tap() { hold_key "$1" 0.1; }
audio_max() {  # $1 $2: from and to, in seconds of the disk audio file -> the largest amplitude
    sox "${disk_audio[@]}" "$work/audio.raw" -n trim "$1" "=$2" stat 2>&1 | awk '/^Maximum amplitude/ { print $3 }'
}
audio_seconds() { awk -v b="$(stat -c %s "$work/audio.raw")" -v r="$disk_audio_bytes_per_second" 'BEGIN { printf "%.3f", b / r }'; }
# The volume panel's ten bars: how many are lit (the bars of the level, in their colour). $2: the window's
# width, when it is not 640 (the picture scales with it).
lit_bars() {
    local i n=0 w=${2:-640}
    for i in 0 1 2 3 4 5 6 7 8 9; do
        [ "$(pixel "$1" $(((315 + 14 * i) * w / 640)) $((32 * w / 640)))" = "255,204,64" ] && n=$((n + 1))
    done
    echo "$n"
}

# ===== Pause, volume and mute; the settings file written at the end =====
[ ! -e "$settings" ] || fail "a settings file before the first run"
start_group env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" KARVUN_FRAME_LOG="$work/frames.log" \
    "$karvun" 2>"$work/play.err"
pid=$started
wait_for_window "$pid"
game_window=$window
client_origin "$game_window"
[ "$cw x $ch" = "640 x 480" ] || fail "the first window is $cw x $ch, not 640 x 480"
sleep 1
# The window's own keys (pause, volume) come only to the focused window.
xdotool windowfocus --sync "$game_window"
tap space
sleep 0.5
shot before
tap p
sleep 0.5
shot paused1
f1=$(frames)
# The game's keys are not counted while paused: Down held for a second moves nothing.
xdotool keydown Down
sleep 1
xdotool keyup Down
shot paused2
f2=$(frames)
[ "$f1" = "$f2" ] || fail "frames were shown while paused ($f1, then $f2)"
[ "$(crop_sig paused1 0 0 640 480)" = "$(crop_sig paused2 0 0 640 480)" ] ||
    fail "the paused picture changed within a second"
# The paused picture is the last one, dimmed: the clear colour 192 becomes half of it, and the word is white.
dimmed=$(pixel paused1 5 5)
[ "$dimmed" = "96,96,96" ] || [ "$dimmed" = "95,95,95" ] || fail "the paused picture is not dimmed: $dimmed at (5, 5)"
[ "$(pixel paused1 210 215)" = "255,255,255" ] || fail "no PAUSE over the picture: $(pixel paused1 210 215)"
# Away from the word, the whole picture is the one before the pause, darkened.
crop before 0 300 640 180 before_bottom
crop paused1 0 300 640 180 paused_bottom
convert "$work/before_bottom.png" -evaluate multiply 0.498 "$work/before_dimmed.png"
differing=$(compare -metric AE -fuzz 1.5% "$work/before_dimmed.png" "$work/paused_bottom.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "$differing pixels of the paused picture are not the last picture dimmed"
echo "paused: no frame shown for 1.5 s, the picture still and dimmed ($dimmed where the clear colour was)"

# The same key resumes: frames go on, the picture is bright again.
tap p
sleep 0.5
shot resumed
f3=$(frames)
[ "$f3" -gt $((f2 + 15)) ] || fail "the game did not resume ($f2 frames, then $f3)"
[ "$(pixel resumed 5 5)" = "192,192,192" ] || fail "still dimmed after resuming: $(pixel resumed 5 5)"
tap Pause
sleep 0.3
f4=$(frames)
sleep 0.5
[ "$(frames)" = "$f4" ] || fail "the Pause key did not pause"
tap Pause
sleep 0.3
[ "$(frames)" -gt "$f4" ] || fail "the Pause key did not resume"

# Mute: the overlay says so, and nothing is heard while discs land and rows rise.
tap m
sleep 0.2
shot muted
[ "$(crop_sig muted 183 12 273 41)" != "$(crop_sig resumed 183 12 273 41)" ] || fail "no volume overlay after M"
sleep 0.1
muted_from=$(audio_seconds)
xdotool keydown Down
for i in $(seq 16); do
    if [ $((i % 2)) = 0 ]; then hold_key Left 0.6; else hold_key Right 0.6; fi
done
muted_to=$(audio_seconds)
loud=$(audio_max "$muted_from" "$muted_to")
[ "$loud" = "0.000000" ] || fail "sound while muted: largest amplitude $loud from $muted_from s to $muted_to s"
echo "muted: $muted_from s to $muted_to s of the disk audio are silent while discs landed"
# Unmuted, the landings are heard again.
tap m
sleep 0.1
heard_from=$(audio_seconds)
loud=0
for i in $(seq 40); do
    if [ $((i % 2)) = 0 ]; then hold_key Left 0.6; else hold_key Right 0.6; fi
    loud=$(audio_max "$heard_from" "$(audio_seconds)")
    awk -v a="$loud" 'BEGIN { exit !(a > 0.01) }' && break
done
xdotool keyup Down
awk -v a="$loud" 'BEGIN { exit !(a > 0.01) }' || fail "no sound after unmuting (largest amplitude $loud)"
peak=$(audio_max 0 "$(audio_seconds)")
awk -v a="$peak" 'BEGIN { exit !(a < 1.0) }' || fail "the mix reached full scale: $peak"

# Three steps down: the overlay shows seven bars.
for _ in 1 2 3; do tap minus; done
sleep 0.1
shot volume7
[ "$(lit_bars volume7)" = 7 ] || fail "$(lit_bars volume7) bars lit after three steps down"
# The overlay goes after a moment.
sleep 1.8
shot later
[ "$(lit_bars later)" = 0 ] || fail "the volume overlay stays"

hold_key Escape 0.1
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "karvun ended with status $status: $(cat "$work/play.err")"
noise=$(grep -v -e 'You are using the SDL disk i/o audio driver' -e 'Writing to file \[' "$work/play.err" || true)
[ -z "$noise" ] || fail "console noise in normal play: $noise"
[ -f "$settings" ] || fail "no settings file after the first run"
for line in fullscreen=off window_width=640 window_height=480 volume=7 mute=off integer_scaling=off \
    background_keyboard=on; do
    grep -q "^$line"$'\r'"\?$" "$settings" || fail "the settings file lacks $line: $(cat "$settings")"
done
echo "settings written: $(tr -d '\r' <"$settings" | grep -c =) settings"

# ===== Read back, a bad value named once, and the player's own lines kept =====
{
    printf '; my own note\r\n'
    tr -d '\r' <"$settings" | sed -e 's/^window_width=.*/window_width=800/' -e 's/^window_height=.*/window_height=600/' \
        -e 's/^mute=.*/mute=maybe/' | sed 's/$/\r/'
} >"$work/edited.ini"
cp "$work/edited.ini" "$settings"
start_group env SDL_AUDIODRIVER=dummy "$karvun" 2>"$work/second.err"
pid=$started
wait_for_window "$pid"
game_window=$window
client_origin "$game_window"
[ "$cw x $ch" = "800 x 600" ] || fail "the window is $cw x $ch, not the 800 x 600 of the settings"
sleep 0.5
xdotool windowfocus --sync "$game_window"
tap equal
sleep 0.1
shot volume8
[ "$(lit_bars volume8 800)" = 8 ] || fail "the volume was not read back: $(lit_bars volume8 800) bars after a step up from 7"
hold_key Escape 0.1
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "status $status with a bad value"
[ "$(wc -l <"$work/second.err")" = 1 ] && grep -q "settings.ini: mute = \"maybe\": not on or off; the default (off) is used" \
    "$work/second.err" || fail "not one line naming the bad value: $(cat "$work/second.err")"
grep -q "^; my own note"$'\r'"$" "$settings" || fail "the player's comment was lost"
grep -q "^mute=maybe"$'\r'"$" "$settings" || fail "the bad line the game did not change was rewritten"
grep -q "^volume=8"$'\r'"$" "$settings" || fail "the changed volume was not written"
[ "$(ls -A "$XDG_CONFIG_HOME/karvun")" = settings.ini ] || fail "files left beside the settings: $(ls -A "$XDG_CONFIG_HOME/karvun")"
echo "settings read back: 800 x 600, volume 7 then 8; the bad value named once and kept as written"

# ===== --no-sound: no device at all; a failing device names the option =====
sed -i -e 's/^mute=maybe/mute=off/' -e 's/^extra_keys_left=.*/extra_keys_left=A\r/' "$settings"
start_group env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/nosound.raw" "$karvun" --no-sound 2>"$work/nosound.err"
pid=$started
wait_for_window "$pid"
client_origin "$window"
sleep 0.5
# The settings' extra key for Left reaches the game: A moves the falling disc (the board's top rows change
# before the disc's first step down, two seconds in).
tap space
sleep 0.2
shot extra_before
hold_key a 0.25
shot extra_after
[ "$(crop_sig extra_before 37 37 333 83)" != "$(crop_sig extra_after 37 37 333 83)" ] ||
    fail "the extra key A of the settings did not move the disc"
hold_key Escape 0.1
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "status $status with --no-sound"
[ ! -e "$work/nosound.raw" ] || fail "--no-sound opened the sound device"
[ ! -s "$work/nosound.err" ] || fail "output with --no-sound: $(cat "$work/nosound.err")"
start_group env SDL_AUDIODRIVER=none-such "$karvun" 2>"$work/nodevice.err"
pid=$started
dismiss_error_box "$work/nodevice.err"
wait_for_exit "$pid" 5
grep -qF "Error!!: COMの初期化 Error!!" "$work/nodevice.err" || fail "the fatal sound message changed: $(cat "$work/nodevice.err")"
grep -q -- "--no-sound" "$work/nodevice.err" || fail "stderr does not name --no-sound: $(cat "$work/nodevice.err")"
"$karvun" --bogus 2>"$work/bogus.err" && fail "an unknown option was accepted"
grep -q "unknown option '--bogus'" "$work/bogus.err" || fail "no message for an unknown option"
echo "--no-sound: no device opened (and A, an extra key of the settings, moved the disc); a failing device says: $(grep -- --no-sound "$work/nodevice.err")"

# ===== A terminate signal while paused ends the game as closing it does =====
rm -f "$game/Karvun.dat"
start_group env SDL_AUDIODRIVER=dummy "$karvun" 2>"$work/term.err"
pid=$started
wait_for_window "$pid"
sleep 0.5
xdotool windowfocus --sync "$window"
tap p
sleep 0.3
kill -TERM "$pid"
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "status $status after SIGTERM while paused: $(cat "$work/term.err")"
grep -q '^\[Ranking\]' "$game/Karvun.dat" || fail "no ranking saved after SIGTERM while paused"

# ===== Under a window manager: the minimum size, the restored size and fullscreen =====
start_group openbox 2>"$work/openbox.log"
sleep 1.5
sed -i -e 's/^fullscreen=.*/fullscreen=on\r/' "$settings"
start_group env SDL_AUDIODRIVER=dummy "$karvun" 2>"$work/wm.err"
pid=$started
wait_for_window "$pid"
game_window=$window
sleep 1
client_origin "$game_window"
[ "$cw x $ch" = "1024 x 768" ] || fail "fullscreen was not restored: the window is $cw x $ch"
xdotool windowfocus --sync "$game_window"
tap F11
sleep 1
client_origin "$game_window"
[ "$cw x $ch" = "800 x 600" ] || fail "leaving fullscreen gave $cw x $ch, not the remembered 800 x 600"
xdotool windowsize "$game_window" 100 100
sleep 0.5
client_origin "$game_window"
[ "$cw" -ge 320 ] && [ "$ch" -ge 240 ] || fail "the window shrank to $cw x $ch"
echo "minimum size held: asked for 100 x 100, got $cw x $ch"
xdotool windowsize "$game_window" 500 400
sleep 0.5
client_origin "$game_window"
[ "$cw x $ch" = "500 x 400" ] || fail "the window could not be made 500 x 400 ($cw x $ch)"
# Closing the window (Alt+F4 of the window manager) while paused ends the game with the ranking saved.
rm -f "$game/Karvun.dat"
tap p
sleep 0.3
xdotool key alt+F4
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "status $status after closing the paused window: $(cat "$work/wm.err")"
grep -q '^\[Ranking\]' "$game/Karvun.dat" || fail "no ranking saved after closing while paused"
for line in fullscreen=off window_width=500 window_height=400; do
    grep -q "^$line"$'\r'"$" "$settings" || fail "the settings file lacks $line: $(cat "$settings")"
done
echo "restored: fullscreen, then 800 x 600; closed while paused: ranking and 500 x 400 saved"
echo PASS
