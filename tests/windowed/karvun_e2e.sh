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

# The window's client area sits at the window's position: there is no window manager.
# ===== Normal play =====
cd "$game"
# The keys from any window, as the original read them: the option kept for players who want it.
mkdir -p "$XDG_CONFIG_HOME/karvun"
printf '[Settings]\r\nbackground_keyboard=on\r\n' >"$XDG_CONFIG_HOME/karvun/settings.ini"
start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" "$karvun" 2>"$work/play.err"
wait_for_window "$pid"
game_window=$window
client_origin "$game_window"
wait_for_frames 30

# The title in both properties: _NET_WM_NAME as UTF-8, and the legacy WM_NAME as compound text, which older
# taskbars read without mojibake.
[ "$(xprop -id "$game_window" WM_NAME)" = 'WM_NAME(COMPOUND_TEXT) = "カルヴン Karvun"' ] ||
    fail "the legacy title: $(xprop -id "$game_window" WM_NAME)"
[ "$(xprop -id "$game_window" _NET_WM_NAME)" = '_NET_WM_NAME(UTF8_STRING) = "カルヴン Karvun"' ] ||
    fail "the title: $(xprop -id "$game_window" _NET_WM_NAME)"

# Another client takes the focus: with background_keyboard=on the keys below reach the game all the same.
start_focus_holder
xdotool windowfocus --sync "$holder"
[ "$(xdotool getwindowfocus)" != "$game_window" ] || fail "the game's window has the focus"

shot title
for xy in "5 5" "300 10" "630 470" "300 470" "610 120"; do
    # shellcheck disable=SC2086
    [ "$(pixel title $xy)" = "192,192,192" ] || fail "clear colour expected at ($xy), found $(pixel title $xy)"
done
empty=$(disc_sig title 4 0)
[ "$empty" != "$(clear_sig 32 32)" ] || fail "the cell tiles are not drawn"
for c in 0 3 7; do
    for r in 0 6 12; do
        [ "$(crop_sig title $(($(cell_x "$c") - 1)) $(($(cell_x "$r") - 1)) 34 34)" != "$(clear_sig 34 34)" ] ||
            fail "no cell tile at column $c, row $r"
        [ "$(disc_sig title "$c" "$r")" = "$empty" ] || fail "the title board is not empty at column $c, row $r"
    done
done
# The prompt blinks every 100 frames: samples over 120 frames must show both images.
prompts=()
for i in 1 2 3 4 5; do
    shot "prompt$i"
    prompts+=("$(crop_sig "prompt$i" 440 80 128 16)")
    wait_for_frames 24
done
[ "$(printf '%s\n' "${prompts[@]}" | sort -u | wc -l)" -ge 2 ] || fail "the title prompt does not change"
bottom_title=$(crop_sig title 30 327 266 133)

# Nothing has sounded at the title.
wait_for_frames 18
title_audio=$(audio_seconds)
[ "$(audio_max 0 "$title_audio")" = "0.000000" ] || fail "sound before the first effect"

# Space starts a game: four rows of discs, and the falling disc at column 4, row 0.
tap_frames space
wait_for_frames 3
shot game
[ "$(crop_sig game 30 327 266 133)" != "$bottom_title" ] || fail "no discs after Space"
[ "$(disc_sig game 4 0)" != "$empty" ] || fail "the falling disc is not at column 4, row 0"

hold_frames Left 15
shot left
left_col=$(disc_column left)
[ "$left_col" -ge 0 ] && [ "$left_col" -lt 4 ] || fail "Left did not move the falling disc (column $left_col)"
hold_frames Right 9
shot right
right_col=$(disc_column right)
[ "$right_col" -gt "$left_col" ] || fail "Right did not move the falling disc ($left_col -> $right_col)"
# Down drops it onto the four rows: row 8 of its column holds a disc now.
hold_frames Down 18
shot down
[ "$(disc_sig down "$right_col" 8)" != "$empty" ] || fail "Down did not bring the disc down in column $right_col"

# Keep landing discs, spread over both sides, until a row rises and its sound plays.
land_discs_until_heard 40 "$title_audio"
heard "$loud" || fail "no sound after rows rose (largest amplitude $loud)"

# Escape in the game's window, asked and answered, ends the game normally and writes the ranking file.
wait_for_frames 12
end_with_escape "$game_window"
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "karvun ended with status $status: $(cat "$work/play.err")"
[ -f "$game/Karvun.dat" ] || fail "Karvun.dat was not written"
grep -q '^\[Ranking\]' "$game/Karvun.dat" || fail "Karvun.dat has no ranking section"
# SDL's disk audio driver, a test device, announces itself; nothing else may be printed.
noise=$(grep -v -e 'You are using the SDL disk i/o audio driver' -e 'Writing to file \[' "$work/play.err" || true)
[ -z "$noise" ] || fail "console noise in normal play: $noise"
read -r median p99 count < <(frame_stats "$frame_log")
rate=$(awk -v n="$count" 'NR == 1 { a = $1 } END { printf "%.2f", n / (($1 - a) / 1e6) }' "$frame_log")
echo "frame intervals during play: median $median ms, 99th percentile $p99 ms, $rate frames per second"
# Screenshots stall the X server now and then, and a busy machine slows every frame, so only the pace's limit
# is held here: never above 60 (how close to 60 a quiet machine comes is windowed_frame_pacing's to say).
awk -v r="$rate" 'BEGIN { exit !(r < 60.5) }' || fail "$rate frames per second during play, above the pace"

# ===== A missing atlas: cleanup first, then the message box; status 1 =====
rm "$game/Bild/Ranking.bmp"
start_game SDL_AUDIODRIVER=dummy "$karvun" 2>"$work/missing.err"
box=""
deadline=$(($(now_ms) + patience_ms))
while [ -z "$box" ]; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "no message box within $((patience_ms / 1000)) s: $(cat "$work/missing.err")"
    tree=$(xwininfo -root -tree)
    box=$(awk '/"Error!!"/ && !box { box = $1 } END { print box }' <<<"$tree")
    sleep 0.1
done
! grep -q 'カルヴン' <<<"$tree" || fail "the game's window still exists beside the message box"
wait_for_viewable "$box"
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
