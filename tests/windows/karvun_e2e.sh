#!/usr/bin/env bash
# karvun.exe under Wine in the stage's Xvfb: the first title frame against karvun-screenshot's, the frame
# intervals, keys read while another Wine window has the focus, the sound through an ALSA file sink, the
# window's close ending the game with the ranking written, and a missing atlas's "Error!!" box.
# Usage: karvun_e2e.sh KARVUN_EXE LINUX_BUILD ASSETS_DIR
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

# The reference: the simulator's first frame drawn by karvun-screenshot from the same files.
mkdir -p "$work/reference"
cp -r "$game/Bild" "$game/Ton" "$work/reference/"
(cd "$work/reference" && "$linux_build/programs/karvun-sim" --frames 2 --trace --sprites |
    "$linux_build/tools/screenshot/karvun-screenshot" --assets . 0 "$work/reference.png")

# ===== Normal play =====
cd "$game"
# The keys from any window, the original's way, so that they reach the game while Notepad has the focus.
printf '[Settings]\r\nbackground_keyboard=on\r\n' >settings.ini
started_ms=$(now_ms)
start_group env HOME="$work/home" KARVUN_FRAME_LOG="$work/frames.log" wine karvun.exe >"$work/play.out" 2>"$work/play.err"
pid=$started
wait_for_named_window 'カルヴン Karvun' "$pid"
game_window=$window
echo "window after $(($(now_ms) - started_ms)) ms"
eval "$(xwininfo -id "$game_window" | awk '/Absolute upper-left X/ { print "ox=" $4 } /Absolute upper-left Y/ { print "oy=" $4 }
    /Width:/ { print "width=" $2 } /Height:/ { print "height=" $2 }')"
[ "$width" = 640 ] && [ "$height" = 480 ] || fail "the client area is ${width}x$height, not 640x480"

# The first title frames (the prompt's first 100 frames all look alike) against the reference.
wait_for_frame_number 3
shot_now first
shown=$(frames_shown)
[ "$shown" -lt 95 ] || fail "the first title frame was not caught ($shown frames shown)"
convert "$work/first.png" -crop "640x480+$ox+$oy" +repage "$work/first-client.png"
differing=$(compare -metric AE "$work/reference.png" "$work/first-client.png" "$work/first-diff.png" 2>&1 || true)
[ "$differing" = 0 ] || fail "the first title frame differs from karvun-screenshot's in $differing pixels"
echo "first title frame: 0 pixels differ from karvun-screenshot's"

# Ten seconds of frames at the title: the frame intervals, and the rate on the pacer's grid (paced_rate).
wait_for_frame_number 630
awk -v from=30 'NR > from && NR <= 630' "$work/frames.log" >"$work/quiet.log"
read -r median p99 count < <(frame_stats "$work/quiet.log")
read -r rate stalls stalled_ms < <(paced_rate "$work/quiet.log")
echo "frame intervals at the title: median $median ms, 99th percentile $p99 ms over $count frames;" \
    "$rate frames per second on the pacer's grid ($stalls stalls of the machine, $stalled_ms ms, left out)"
awk -v m="$median" 'BEGIN { exit !(m > 16.3 && m < 17.0) }' || fail "median frame interval $median ms, not 16.67"
awk -v r="$rate" 'BEGIN { exit !(r > 57.0 && r < 60.5) }' || fail "$rate frames per second, not 60"
[ "$stalled_ms" -lt 5000 ] || fail "the frames stalled for $stalled_ms ms of 10 s"

# Another Wine window takes the focus: with background_keyboard=on DirectInput must still see the keys.
start_group wine notepad >/dev/null 2>&1 </dev/null
holder_pid=$started
for _ in $(seq 200); do
    holder=$(xdotool search --onlyvisible --name 'Notepad' 2>/dev/null || true)
    holder=${holder%%$'\n'*}
    [ -n "$holder" ] && break
    sleep 0.05
done
[ -n "$holder" ] || fail "the focus-holding Wine window did not appear"
# Out of the way of the game's picture, which the screenshots read.
xdotool windowsize "$holder" 300 200 windowmove "$holder" 700 550
wait_for_client_size "$holder" 300 200 || fail "the focus holder is $cw x $ch, not 300 x 200"
client_origin "$game_window"  # the screenshots below read the game's picture
xdotool windowfocus --sync "$holder"
[ "$(xdotool getwindowfocus)" != "$game_window" ] || fail "the game's window has the focus"

shot title
empty=$(disc_sig title 4 0)
bottom_title=$(crop_sig title 30 327 266 133)
title_audio=$(audio_seconds)
# Nothing has sounded at the title.
title_loud=0
[ ! -s "$audio" ] || title_loud=$(audio_max 0 "$title_audio")
[ "$title_loud" = 0 ] || [ "$title_loud" = 0.000000 ] || fail "sound at the title (amplitude $title_loud)"
tap_frames space
wait_for_frames 6
shot game
[ "$(crop_sig game 30 327 266 133)" != "$bottom_title" ] || fail "no discs after Space"
[ "$(disc_sig game 4 0)" != "$empty" ] || fail "the falling disc is not at column 4, row 0"
hold_key Left 0.25
shot left
left_col=$(disc_column left)
[ "$left_col" -ge 0 ] && [ "$left_col" -lt 4 ] || fail "Left did not move the falling disc (column $left_col)"
hold_key Right 0.15
shot right
right_col=$(disc_column right)
[ "$right_col" -gt "$left_col" ] || fail "Right did not move the falling disc ($left_col -> $right_col)"
hold_key Down 0.3
shot down
[ "$(disc_sig down "$right_col" 8)" != "$empty" ] || fail "Down did not bring the disc down in column $right_col"
echo "keys with another Wine window focused: Space, Left ($left_col), Right ($right_col), Down"

# Discs land until a row rises and its sound is heard.
land_discs_until_heard 40 "$title_audio"
heard "$loud" || fail "no sound after rows rose (largest amplitude $loud)"
echo "sound heard: largest amplitude $loud"

# The focus holder has done its part; with it gone, the game's window can be the active one.
kill -TERM "$holder_pid" 2>/dev/null || true
sleep 0.3
# The colours the picture can hold: the atlases' own and the clear colour.
{
    convert "$game/Bild/Karvun.bmp" "$game/Bild/Ranking.bmp" +append -unique-colors txt:- | awk 'NR > 1 { print $3 }'
    echo '#C0C0C0'
} | sort -u >"$work/atlas-colours"
# F11 and Alt+Enter switch to the whole screen and back. (Alt and F10 cannot be checked here: Wine does not
# enter the system menu's loop for them even when the game lets them through.)
# Without a window manager Wine makes a window the active one on a click, not on the X focus alone.
xdotool windowfocus --sync "$game_window"
xdotool mousemove --window "$game_window" 320 240 click 1
wait_for_frames 18
screen=$(xwininfo -root | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
for keys in F11 alt+Return; do
    xdotool key "$keys"
    wait_for_client_size "$game_window" "${screen%x*}" "${screen#*x}" ||
        fail "$keys: the window is $cw x $ch, not the screen's $screen"
    # Scaled crisply: every colour on the screen is one of the picture's own (a blur would make new ones).
    shot "full-$keys"
    convert "$work/full-$keys.png" -crop "${screen}+0+0" +repage -unique-colors txt:- |
        awk 'NR > 1 { print $3 }' | sort -u >"$work/full-colours"
    extra=$(comm -23 "$work/full-colours" "$work/atlas-colours" | wc -l)
    [ "$extra" = 0 ] || fail "$keys: $extra colours on the whole screen that the picture does not have"
    xdotool key "$keys"
    wait_for_client_size "$game_window" 640 480 || fail "$keys again: the window is $cw x $ch, not 640x480"
done
echo "F11 and Alt+Enter: $screen and back"

# The window's close ends the game; the ranking is written.
rm -f "$game/Karvun.dat"
wine taskkill /im karvun.exe >/dev/null 2>&1
wait_for_exit "$pid" 10
[ "$status" = 0 ] || fail "karvun.exe ended with status $status after the close: $(cat "$work/play.err")"
grep -q '^\[Ranking\]' "$game/Karvun.dat" 2>/dev/null || fail "the ranking was not written after the close"
echo "closed: status 0, $(tr '\r\n' '  ' <"$game/Karvun.dat")"

# ===== A missing atlas: the message box, dismissed by Return =====
rm "$game/Bild/Ranking.bmp"
expected_status=0
(mkdir -p "$work/sim" && cp -r "$game/Bild" "$game/Ton" "$work/sim/" && cd "$work/sim" &&
    "$linux_build/programs/karvun-sim" --frames 5 >/dev/null 2>"$work/sim.err") || expected_status=$?
start_group env HOME="$work/home" wine karvun.exe >"$work/fatal.out" 2>"$work/fatal.err"
pid=$started
wait_for_named_window 'Error!!' "$pid"
wait_for_viewable "$window"
kill -0 "$pid" 2>/dev/null || fail "karvun.exe did not wait for the message box"
xdotool search --onlyvisible --name '^カルヴン Karvun$' >/dev/null 2>&1 && fail "the game's window is still there under the box"
xdotool windowfocus --sync "$window" key Return
wait_for_exit "$pid" 10
[ "$status" = "$expected_status" ] || fail "status $status after the box, the Linux programs give $expected_status"
grep -qxF 'Error!!: Bild\Ranking.bmp が見つからない(InitSprite)' "$work/fatal.err" ||
    fail "the message on stderr: $(cat "$work/fatal.err")"
# The simulator's lines, byte for byte; the game adds only its English line on what to do.
cmp -s "$work/sim.err" <(grep -v '^karvun: ' "$work/fatal.err") || fail "stderr differs from the Linux simulator's"
grep -qx "karvun: The game's file Bild.Ranking.bmp is missing or cannot be read. Unpack the game's archive again.*" \
    "$work/fatal.err" || fail "no English line on stderr: $(cat "$work/fatal.err")"
echo "missing atlas: the Error!! box, dismissed by Return, status $status"
echo PASS
