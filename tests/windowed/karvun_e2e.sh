#!/usr/bin/env bash
# The game in a virtual X server: the picture, the keyboard read in the background, the sound, Escape and
# the ranking file; then the two fatal paths (a missing atlas, no display).
# Usage: karvun_e2e.sh KARVUN_EXECUTABLE ASSETS_DIR
karvun=$(realpath "$1")
assets=$(realpath "$2")
source "$(dirname "$0")/windowed_common.sh"

start_xvfb
make_game_dir "$assets"
game="$work/game"

# --- Pictures. The window's client area sits at the window's position: there is no window manager.
shot() {  # $1: name; the screenshot, and its pixels as text for awk
    # Six frames' grace: the frame that shows the last key can reach the X server a few frames after it.
    sleep 0.1
    import -window root "$work/$1.png"
}
crop_sig() {  # $1: shot, $2 $3: x y in the game's picture, $4 $5: width height -> a signature of the pixels
    convert "$work/$1.png" -crop "$4x$5+$((ox + $2))+$((oy + $3))" +repage -format '%#' info:
}
pixel() {  # $1: shot, $2 $3: x y in the game's picture -> "r,g,b"
    convert "$work/$1.png" -format "%[fx:int(255*p{$((ox + $2)),$((oy + $3))}.r)],%[fx:int(255*p{$((ox + $2)),$((oy + $3))}.g)],%[fx:int(255*p{$((ox + $2)),$((oy + $3))}.b)]" info:
}
disc_sig() { crop_sig "$1" $((31 + 33 * $2)) $((31 + 33 * $3)) 32 32; }
# The column of the falling disc in shot $1: the first cell of rows 0-8 that differs from an empty one
# ($empty); -1 for none. It descends on its own every 2 s, so the row is not fixed.
disc_column() {
    local c r
    for r in 0 1 2; do
        for c in 0 1 2 3 4 5 6 7; do
            if [ "$(disc_sig "$1" "$c" "$r")" != "$empty" ]; then echo "$c"; return; fi
        done
    done
    echo -1
}
silent_until() {  # $1: seconds of the disk audio file that must hold nothing but silence
    local stat
    stat=$(sox "${disk_audio[@]}" "$work/audio.raw" -n trim 0 "$1" stat 2>&1) || return 1
    awk '/^Maximum amplitude/ { exit !($3 == 0) }' <<<"$stat"
}
loudest_after() {  # $1: seconds into the disk audio file -> the largest amplitude from there on
    sox "${disk_audio[@]}" "$work/audio.raw" -n trim "$1" stat 2>&1 |
        awk '/^Maximum amplitude/ { print $3 }'
}
audio_seconds() { awk -v b="$(stat -c %s "$work/audio.raw")" 'BEGIN { printf "%.3f", b / '"$disk_audio_bytes_per_second"' }'; }

# ===== Normal play =====
cd "$game"
start_group env SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/audio.raw" KARVUN_FRAME_LOG="$work/frames.log" \
    "$karvun" 2>"$work/play.err"
pid=$started
wait_for_window "$pid"
game_window=$window
eval "$(xwininfo -id "$game_window" | awk '/Absolute upper-left X/ { print "ox=" $4 } /Absolute upper-left Y/ { print "oy=" $4 }')"
sleep 1

# Another client takes the focus: the keys below must reach the game all the same.
start_focus_holder
xdotool windowfocus --sync "$holder"
[ "$(xdotool getwindowfocus)" != "$game_window" ] || fail "the game's window has the focus"

shot title
for xy in "5 5" "300 10" "630 470" "300 470" "610 120"; do
    # shellcheck disable=SC2086
    [ "$(pixel title $xy)" = "192,192,192" ] || fail "clear colour expected at ($xy), found $(pixel title $xy)"
done
clear_sig=$(convert -size 32x32 xc:'rgb(192,192,192)' -format '%#' info:)
empty=$(disc_sig title 4 0)
[ "$empty" != "$clear_sig" ] || fail "the cell tiles are not drawn"
for c in 0 3 7; do
    for r in 0 6 12; do
        [ "$(crop_sig title $((30 + 33 * c)) $((30 + 33 * r)) 34 34)" != "$(convert -size 34x34 xc:'rgb(192,192,192)' -format '%#' info:)" ] ||
            fail "no cell tile at column $c, row $r"
        [ "$(disc_sig title "$c" "$r")" = "$empty" ] || fail "the title board is not empty at column $c, row $r"
    done
done
# The prompt blinks every 100 frames: samples over 2 s must show both images.
prompts=()
for i in 1 2 3 4 5; do
    shot "prompt$i"
    prompts+=("$(crop_sig "prompt$i" 440 80 128 16)")
    sleep 0.45
done
[ "$(printf '%s\n' "${prompts[@]}" | sort -u | wc -l)" -ge 2 ] || fail "the title prompt does not change"
bottom_title=$(crop_sig title 30 327 266 133)

# Nothing has sounded at the title.
sleep 0.3
title_audio=$(audio_seconds)
silent_until "$title_audio" || fail "sound before the first effect"

# Space starts a game: four rows of discs, and the falling disc at column 4, row 0.
hold_key space 0.1
sleep 0.15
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
# Down drops it onto the four rows: row 8 of its column holds a disc now.
hold_key Down 0.3
shot down
[ "$(disc_sig down "$right_col" 8)" != "$empty" ] || fail "Down did not bring the disc down in column $right_col"

# Keep landing discs, spread over both sides, until a row rises and its sound plays.
xdotool keydown Down
loud=0
for i in $(seq 40); do
    if [ $((i % 2)) = 0 ]; then hold_key Left 0.6; else hold_key Right 0.6; fi
    loud=$(loudest_after "$title_audio")
    awk -v a="$loud" 'BEGIN { exit !(a > 0.01) }' && break
done
xdotool keyup Down
awk -v a="$loud" 'BEGIN { exit !(a > 0.01) }' || fail "no sound after rows rose (largest amplitude $loud)"

# Escape ends the game normally and writes the ranking file.
sleep 0.2
hold_key Escape 0.1
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "karvun ended with status $status: $(cat "$work/play.err")"
[ -f "$game/Karvun.dat" ] || fail "Karvun.dat was not written"
grep -q '^\[Ranking\]' "$game/Karvun.dat" || fail "Karvun.dat has no ranking section"
# SDL's disk audio driver, a test device, announces itself; nothing else may be printed.
noise=$(grep -v -e 'You are using the SDL disk i/o audio driver' -e 'Writing to file \[' "$work/play.err" || true)
[ -z "$noise" ] || fail "console noise in normal play: $noise"
read -r median p99 count < <(frame_stats "$work/frames.log")
rate=$(awk -v n="$count" 'NR == 1 { a = $1 } END { printf "%.2f", n / (($1 - a) / 1e6) }' "$work/frames.log")
echo "frame intervals during play: median $median ms, 99th percentile $p99 ms, $rate frames per second"
# Screenshots stall the X server now and then, so only the rate is held here: never above 60.
awk -v r="$rate" 'BEGIN { exit !(r > 50 && r < 60.5) }' || fail "$rate frames per second during play"

# ===== A missing atlas: cleanup first, then the message box; status 1 =====
rm "$game/Bild/Ranking.bmp"
start_group env SDL_AUDIODRIVER=dummy "$karvun" 2>"$work/missing.err"
pid=$started
box=""
deadline=$(($(now_ms) + 10000))
while [ -z "$box" ]; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "no message box within 10 s: $(cat "$work/missing.err")"
    tree=$(xwininfo -root -tree)
    box=$(awk '/"Error!!"/ { print $1; exit }' <<<"$tree")
    sleep 0.1
done
! grep -q 'カルヴン' <<<"$tree" || fail "the game's window still exists beside the message box"
sleep 0.2
xdotool windowfocus --sync "$box"
xdotool key Return
wait_for_exit "$pid" 5
[ "$status" = 1 ] || fail "exit status $status after the fatal error"
grep -qF 'Error!!: Bild\Ranking.bmp が見つからない(InitSprite)' "$work/missing.err" ||
    fail "unexpected message: $(cat "$work/missing.err")"

# ===== No display: a message on stderr within a second, status 1 =====
t0=$(now_ms)
status=0
env -u DISPLAY -u WAYLAND_DISPLAY SDL_AUDIODRIVER=dummy timeout 10 "$karvun" 2>"$work/nodisplay.err" || status=$?
elapsed=$(($(now_ms) - t0))
[ "$status" = 1 ] || fail "exit status $status without a display"
grep -q '^Error!!: ' "$work/nodisplay.err" || fail "no message without a display"
[ "$elapsed" -lt 1000 ] || fail "without a display it took $elapsed ms to end"
echo "without a display: ended in $elapsed ms with: $(grep "^Error!!: " "$work/nodisplay.err")"
echo PASS
