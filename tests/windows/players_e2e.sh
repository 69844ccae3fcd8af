#!/usr/bin/env bash
# karvun.exe's players' features under Wine in the stage's Xvfb: pause holds the picture dimmed with
# "PAUSE" and no frame is shown until the resume, M silences the sound and = brings it back, the volume
# overlay, the settings file written beside karvun.exe and read back (fullscreen and size), a recording
# replayed by the Linux karvun-sim to the same end and ranking, the replay on Windows, a lost Direct3D
# device (the fault switch) skipping frames while the game goes on, no sound device (a silent start, said on
# screen and in --verbose), --no-sound and sound=off, --help and a bad option in a box.
# Usage: players_e2e.sh KARVUN_EXE LINUX_BUILD ASSETS_DIR
karvun=$(realpath "$1")
linux_build=$(realpath "$2")
assets=$(realpath "$3")
source "$(dirname "$0")/../windowed/windowed_common.sh"
source "$(dirname "$0")/wine_common.sh"
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] || fail "run through tools/test_windows.sh, which sets up Wine"

make_game_dir "$assets"
game="$work/game"
cp "$karvun" "$game/karvun.exe"
make_audio_sink
settings="$game/settings.ini"
frames() { frames_shown; }
run_game() {  # $1: stderr file, then karvun.exe's arguments; the window goes to $game_window
    local err=$1
    shift
    rm -f "$work/frames.log"
    start_group env HOME="$work/home" KARVUN_FRAME_LOG="$work/frames.log" wine karvun.exe "$@" >/dev/null 2>"$err"
    pid=$started
    wait_for_named_window 'カルヴン Karvun' "$pid"
    game_window=$window
    client_origin "$game_window"
}
end_game() {  # Escape until the game has ended; $1: its stderr file
    quit_with_escape "$pid"
    wait_for_exit "$pid" 10
    [ "$status" = 0 ] || fail "karvun.exe ended with status $status: $(cat "$1")"
}
cd "$game"

# ===== --help, --version and a bad option: a box each =====
for args in --help --bogus; do
    start_group env LC_ALL=C wine karvun.exe "$args" >"$work/box.out" 2>"$work/box.err"
    pid=$started
    wait_for_named_window 'Karvun' "$pid"
    if [ "$args" = --help ]; then
        # At 96 dpi the box fits a 1366 x 768 screen with room for a taskbar, and names this copy's folder.
        box_height=$(xwininfo -id "$window" | awk '/^ *Height:/ { print $2 }')
        box_width=$(xwininfo -id "$window" | awk '/^ *Width:/ { print $2 }')
        [ "$box_height" -le 700 ] && [ "$box_width" -le 1300 ] || fail "the --help box is $box_width x $box_height"
        grep -q "^This copy keeps them in .*\\game\.$" "$work/box.out" || fail "--help names no folder: $(tail -n2 "$work/box.out")"
        echo "--help box: $box_width x $box_height at 96 dpi; $(tail -n1 "$work/box.out")"
    fi
    xdotool windowfocus --sync "$window" key Return
    wait_for_exit "$pid" 10
    case $args in
        --help) [ "$status" = 0 ] && grep -q -- '--no-sound' "$work/box.out" || fail "--help: status $status" ;;
        --bogus) [ "$status" = 2 ] && grep -q "unknown option '--bogus'" "$work/box.err" || fail "--bogus: status $status" ;;
    esac
done
echo "--help in a box (status 0), a bad option in a box (status 2)"
# The same box in each language of the user's locale (Wine takes it from LC_ALL): translated, and still
# within a 1366 x 768 screen.
for lang in ja_JP.UTF-8 de_DE.UTF-8 fr_FR.UTF-8 es_ES.UTF-8; do
    start_group env LC_ALL="$lang" wine karvun.exe --help >"$work/box.out" 2>"$work/box.err"
    pid=$started
    wait_for_named_window 'Karvun' "$pid"
    box_height=$(xwininfo -id "$window" | awk '/^ *Height:/ { print $2 }')
    box_width=$(xwininfo -id "$window" | awk '/^ *Width:/ { print $2 }')
    xdotool windowfocus --sync "$window" key Return
    wait_for_exit "$pid" 10
    [ "$status" = 0 ] || fail "LC_ALL=$lang --help: status $status"
    [ "$box_height" -le 700 ] && [ "$box_width" -le 1300 ] || fail "LC_ALL=$lang: the --help box is $box_width x $box_height"
    first=$(head -n1 "$work/box.out")
    case $first in "Usage: "* | "") fail "LC_ALL=$lang: --help is not translated: '$first'" ;; esac
    grep -q -- '--no-sound: ' "$work/box.out" && grep -qF '%APPDATA%\Karvun' "$work/box.out" ||
        fail "LC_ALL=$lang: --help lost an option or a place"
    echo "--help box under LC_ALL=$lang: $box_width x $box_height at 96 dpi; $first"
done
# ===== Pause, the volume and mute; the settings written at the end =====
run_game "$work/play.err"
until [ "$(frames)" -ge 30 ]; do sleep 0.05; done
activate "$game_window"
tap_frames space
sleep 0.5
shot before
tap p
wait_for_still "$game_window"
shot_now paused1
f1=$(frames)
xdotool keydown Down
sleep 1
xdotool keyup Down
shot_now paused2
f2=$(frames)
[ "$f1" = "$f2" ] || fail "frames were shown while paused ($f1, then $f2)"
[ "$(crop_sig paused1 0 0 640 480)" = "$(crop_sig paused2 0 0 640 480)" ] || fail "the paused picture changed"
dimmed=$(pixel paused1 5 5)
[ "$dimmed" = "96,96,96" ] || [ "$dimmed" = "95,95,95" ] || fail "the paused picture is not dimmed: $dimmed at (5, 5)"
[ "$(pixel paused1 210 215)" = "255,255,255" ] || fail "no PAUSE over the picture: $(pixel paused1 210 215)"
tap p
wait_for_frames 20
shot resumed
[ "$(frames)" -gt $((f2 + 15)) ] || fail "the game did not resume ($f2 frames, then $(frames))"
[ "$(pixel resumed 5 5)" = "192,192,192" ] || fail "still dimmed after resuming: $(pixel resumed 5 5)"
[ "$(crop_sig before 30 327 266 133)" = "$(crop_sig resumed 30 327 266 133)" ] ||
    fail "the board's lower rows changed across the pause"
echo "paused: no frame for 1.5 s, the picture still and dimmed ($dimmed), resumed where it stopped"

# Mute: the overlay shows, and nothing is heard while discs land; = brings the sound back.
tap m
sleep 0.2
shot muted
[ "$(crop_sig muted 400 98 212 30)" != "$(crop_sig resumed 400 98 212 30)" ] || fail "no volume overlay after M"
sleep 0.2
muted_from=$(audio_seconds)
xdotool keydown Down
for i in $(seq 6); do
    if [ $((i % 2)) = 0 ]; then hold_key Left 0.5; else hold_key Right 0.5; fi
done
muted_to=$(audio_seconds)
loud=$(audio_max "$muted_from" "$muted_to")
[ "$loud" = "0.000000" ] || fail "sound while muted: largest amplitude $loud from $muted_from s to $muted_to s"
tap equal
sleep 0.2
heard_from=$(audio_seconds)
loud=0
for i in $(seq 40); do
    if [ $((i % 2)) = 0 ]; then hold_key Left 0.5; else hold_key Right 0.5; fi
    loud=$(audio_max "$heard_from")
    awk -v a="$loud" 'BEGIN { exit !(a > 0.01) }' && break
done
xdotool keyup Down
awk -v a="$loud" 'BEGIN { exit !(a > 0.01) }' || fail "no sound after = (largest amplitude $loud)"
echo "muted: $muted_from s to $muted_to s silent while discs landed; after =, amplitude $loud"
for _ in 1 2 3; do tap minus; done
sleep 0.1
shot volume7
[ "$(lit_bars volume7)" = 7 ] || fail "$(lit_bars volume7) bars lit after three steps down"
end_game "$work/play.err"
for line in fullscreen=off window_width=640 window_height=480 volume=7 mute=off sound=on; do
    grep -q "^$line"$'\r'"\?$" "$settings" || fail "the settings file lacks $line: $(cat "$settings")"
done
echo "settings written beside karvun.exe: $(tr -d '\r' <"$settings" | grep -c =) settings"

# ===== karvun.log beside the settings: stderr's notes, the earlier runs cut to their bound =====
grep -q '^--- karvun [0-9.]*, started ' "$game/karvun.log" || fail "no run's mark in karvun.log: $(head -c 300 "$game/karvun.log")"
for i in $(seq 4000); do printf -- '--- karvun 0.9, run %d\nan old note of run %d, long enough to take some room\n' "$i" "$i"; done \
    >"$game/karvun.log"
sed -i 's/^volume=.*/volume=loud\r/' "$settings"
run_game "$work/bad.err" --verbose
until [ "$(frames)" -ge 10 ]; do sleep 0.05; done
shot bad_setting
lit=$(convert "$work/bad_setting.png" -crop "640x18+$ox+$((oy + 2))" +repage -fill black +opaque white \
    -fill white -opaque white -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$lit" -gt 200 ] || fail "the bad setting has no notice above the board ($lit text pixels)"
end_game "$work/bad.err"
log="$game/karvun.log"
grep -q 'volume = "loud": not a whole number' "$log" || fail "the bad value is not in karvun.log: $(tail -n5 "$log")"
grep -q 'volume = "loud"' "$work/bad.err" || fail "the bad value no longer reaches stderr"
grep -q 'these notes are kept in .*karvun.log too' "$log" || fail "--verbose does not name the log"
grep -q '^--- karvun 0.9, run 4000$' "$log" && ! grep -q '^--- karvun 0.9, run 1$' "$log" ||
    fail "the earlier runs were not cut to the last ones"
[ "$(stat -c %s "$log")" -le $((112 * 1024)) ] || fail "karvun.log is $(stat -c %s "$log") bytes"
sed -i 's/^volume=.*/volume=7\r/' "$settings"
echo "karvun.log: the bad value named there and on screen ($lit text pixels), $(stat -c %s "$log") bytes kept of $((4000 * 70)) and more"

# ===== Read back: fullscreen and the size restored =====
sed -i -e 's/^fullscreen=.*/fullscreen=on\r/' -e 's/^window_width=.*/window_width=800\r/' \
    -e 's/^window_height=.*/window_height=600\r/' "$settings"
cp "$game/Karvun.dat" "$work/ranking-before"
run_game "$work/record.err" --record game.keys --verbose
screen=$(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
until [ "$(frames)" -ge 5 ]; do sleep 0.05; done
client_origin "$game_window"
[ "${cw}x$ch" = "$screen" ] || fail "fullscreen was not restored: ${cw}x$ch, not $screen"
activate "$game_window"
tap F11
sleep 0.5
client_origin "$game_window"
[ "${cw}x$ch" = 800x600 ] || fail "leaving fullscreen gave ${cw}x$ch, not the 800x600 of the settings"
echo "settings read back: fullscreen ($screen), then 800x600"

# ===== A recording (in the same run), replayed by the Linux simulator and by the game =====
tap space
xdotool keydown Down
for i in $(seq 6); do
    if [ $((i % 2)) = 0 ]; then hold_key Left 0.4; else hold_key Right 0.4; fi
done
xdotool keyup Down
# Long enough that the replay's lost frames below lie well inside it, however slowly this machine runs.
wait_for_frame_number 240
end_game "$work/record.err"
recorded=$(grep -o '[0-9]* frames, [0-9]* landings, score [0-9]*' "$work/record.err" | tail -n1)
[ -n "$recorded" ] || fail "no verbose end line: $(cat "$work/record.err")"
mkdir -p "$work/sim"
cp -r "$game/Bild" "$game/Ton" "$work/sim/"
cp "$work/ranking-before" "$work/sim/Karvun.dat"
grep -q "^fullscreen=off"$'\r'"$" "$settings" || fail "fullscreen=off was not written: $(cat "$settings")"
sed -i -e 's/^window_width=.*/window_width=640\r/' -e 's/^window_height=.*/window_height=480\r/' "$settings"
frames_recorded=${recorded%% frames*}
(cd "$work/sim" && "$linux_build/programs/karvun-sim" --frames "$frames_recorded" --keys "$game/game.keys" >"$work/sim.out")
read -r _ sim_frames _ sim_score _ sim_landings _ < <(tail -n1 "$work/sim.out")
[ "$recorded" = "$sim_frames frames, $sim_landings landings, score $sim_score" ] ||
    fail "the Linux simulator's replay ends otherwise: $(tail -n1 "$work/sim.out"), the game said: $recorded"
cmp -s "$game/Karvun.dat" "$work/sim/Karvun.dat" || fail "the ranking files differ: $(cat "$game/Karvun.dat") / $(cat "$work/sim/Karvun.dat")"
echo "recorded on Windows ($recorded) and replayed by the Linux karvun-sim: the same end and ranking bytes"

# The replay on Windows ends by itself after the last frame, with the same end, and leaves the ranking; with
# a lost device for 60 frames from the 40th, well inside the replay, the game goes on and the picture comes back.
# Every pass presents once, so the counts below are frames of the game, however the machine keeps its pace.
cp "$game/Karvun.dat" "$work/ranking-recorded"
lost_first=40 lost_count=60
[ "$frames_recorded" -ge $((lost_first + lost_count + 60)) ] || fail "only $frames_recorded frames were recorded"
start_group env HOME="$work/home" KARVUN_FRAME_LOG="$work/frames.log" KARVUN_LOST_PRESENTS=$lost_first,$lost_count \
    wine karvun.exe --replay game.keys --verbose >/dev/null 2>"$work/replay.err"
pid=$started
wait_for_exit "$pid" 60
[ "$status" = 0 ] || fail "the replay ended with status $status: $(cat "$work/replay.err")"
replayed=$(grep -o '[0-9]* frames, [0-9]* landings, score [0-9]*' "$work/replay.err" | tail -n1)
[ "$replayed" = "$recorded" ] || fail "the replay with a lost device ends with $replayed, the game with $recorded"
grep -q "the Direct3D device is lost" "$work/replay.err" || fail "no lost device noted: $(cat "$work/replay.err")"
grep -q "the Direct3D device is back after $lost_count frames" "$work/replay.err" ||
    fail "the device did not come back after $lost_count frames: $(cat "$work/replay.err")"
shown=$(frames)
[ "$shown" -ge $((frames_recorded - lost_count - 2)) ] && [ "$shown" -le $((frames_recorded - lost_count + 1)) ] ||
    fail "$shown frames shown of $frames_recorded with $lost_count lost"
# The lost frames keep their time: the longest gap between shown frames is at least theirs (less the few frames
# the pacer may catch up after a stall); a loaded machine only makes it longer.
gap=$(awk 'NR > 1 { d = $1 - last; if (d > m) m = d } { last = $1 } END { printf "%d", m / 1000 }' "$work/frames.log")
[ "$gap" -ge $(((lost_count - 6) * 1000 / 60)) ] || fail "the longest gap between shown frames is $gap ms, less than $lost_count frames"
cmp -s "$game/Karvun.dat" "$work/ranking-recorded" || fail "the replay changed the player's ranking"
echo "replayed on Windows with $lost_count frames lost: the same end ($replayed), $shown frames shown, a gap of $gap ms"

# ===== Paths as typed: --record mine.keys from another folder lands there, not beside karvun.exe =====
mkdir -p "$work/typed here"
cd "$work/typed here"
start_group env HOME="$work/home" KARVUN_FRAME_LOG="$work/frames-typed.log" wine "$game/karvun.exe" --record mine.keys \
    >/dev/null 2>"$work/typed.err"
pid=$started
cd "$game"
wait_for_named_window 'カルヴン Karvun' "$pid"
game_window=$window
client_origin "$game_window"
until [ "$(cat "$work/frames-typed.log" 2>/dev/null | wc -l)" -ge 10 ]; do sleep 0.05; done
# The help's last page (F1, then Left wraps to it) names this copy's files by their whole path.
activate "$game_window"
tap F1
tap Left
sleep 0.5
import -window root "$work/help7.png"
path_pixels=$(convert "$work/help7.png" -crop "560x14+$((ox + 40))+$((oy + 156))" +repage -fill black \
    +opaque 'rgb(255,204,64)' -fill white -opaque 'rgb(255,204,64)' -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$path_pixels" -gt 100 ] || fail "the help's last page shows no place of the scores ($path_pixels pixels)"
tap q
wine taskkill /im karvun.exe >/dev/null 2>&1
wait_for_exit "$pid" 10
[ "$status" = 0 ] || fail "--record from another folder: status $status: $(cat "$work/typed.err")"
[ -s "$work/typed here/mine.keys" ] || fail "--record mine.keys did not land where it was typed"
[ ! -e "$game/mine.keys" ] || fail "--record mine.keys landed beside karvun.exe"
echo "--record mine.keys typed in another folder landed there; the help's last page shows the place ($path_pixels pixels)"

# ===== No sound device: the game starts silent and says so; --no-sound and sound=off play =====
mkdir -p "$work/nosound-home"
printf 'pcm.!default { type hw card 99 }\n' >"$work/nosound-home/.asoundrc"
start_group env HOME="$work/nosound-home" KARVUN_FRAME_LOG="$work/frames-nosound.log" wine karvun.exe --verbose \
    >/dev/null 2>"$work/nodevice.err"
pid=$started
wait_for_named_window 'カルヴン Karvun' "$pid"
game_window=$window
client_origin "$game_window"
until [ "$(cat "$work/frames-nosound.log" 2>/dev/null | wc -l)" -ge 10 ]; do
    kill -0 "$pid" 2>/dev/null || fail "no sound device: the game ended: $(cat "$work/nodevice.err")"
    sleep 0.05
done
import -window root "$work/nodevice.png"
# The notice's band above the board holds white text; the board is drawn under it.
lit=$(convert "$work/nodevice.png" -crop "640x18+$ox+$((oy + 2))" +repage -fill black +opaque white \
    -fill white -opaque white -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$lit" -gt 200 ] || fail "no sound device: no notice above the board ($lit text pixels)"
[ "$(pixel nodevice 40 40)" != "192,192,192" ] || fail "no sound device: no board under the notice"
activate "$game_window"
tap space
xdotool keydown Down
until [ "$(cat "$work/frames-nosound.log" | wc -l)" -ge 250 ]; do sleep 0.05; done
xdotool keyup Down
quit_with_escape "$pid"
wait_for_exit "$pid" 10
[ "$status" = 0 ] || fail "status $status without a sound device: $(cat "$work/nodevice.err")"
grep -q 'no sound device could be opened (DirectSoundCreate8: .*); the game plays without sound' "$work/nodevice.err" ||
    fail "--verbose does not say there is no sound device: $(cat "$work/nodevice.err")"
grep -q 'Error!!' "$work/nodevice.err" && fail "a fatal message without a sound device: $(cat "$work/nodevice.err")"
landings=$(sed -n 's/^karvun: [0-9]* frames, \([0-9]*\) landings, score .*/\1/p' "$work/nodevice.err")
[ "${landings:-0}" -gt 0 ] || fail "no disc landed without a sound device: $(cat "$work/nodevice.err")"
rm -f "$work/frames-nosound.log"
echo "no sound device: the title with the notice ($lit text pixels), $landings landings, status 0"
for way in --no-sound sound=off; do
    if [ "$way" = sound=off ]; then
        sed -i 's/^sound=.*/sound=off\r/' "$settings"
        set --
    else
        set -- --no-sound
    fi
    start_group env HOME="$work/nosound-home" KARVUN_FRAME_LOG="$work/frames-nosound.log" wine karvun.exe "$@" \
        >/dev/null 2>"$work/nosound.err"
    pid=$started
    wait_for_named_window 'カルヴン Karvun' "$pid"
    until [ "$(cat "$work/frames-nosound.log" 2>/dev/null | wc -l)" -ge 30 ]; do
        kill -0 "$pid" 2>/dev/null || fail "$way: the game ended: $(cat "$work/nosound.err")"
        sleep 0.05
    done
    wine taskkill /im karvun.exe >/dev/null 2>&1
    wait_for_exit "$pid" 10
    [ "$status" = 0 ] || fail "$way: status $status after the close: $(cat "$work/nosound.err")"
    rm -f "$work/frames-nosound.log"
done
sed -i 's/^sound=.*/sound=on\r/' "$settings"
echo "with --no-sound and with sound=off the game plays"

echo PASS
