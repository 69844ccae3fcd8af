#!/usr/bin/env bash
# Today's game in the window: started with --daily and with D at the title, each recorded in daily/ with its
# day and its end, checked by karvun-sim --check to the score and landings the game reported; its date shown
# beside the score and nowhere in a normal game; Today.dat with the day's best and the streak; the replay of
# the recording; the refusals of a day in the future and of a date that is none.
# Usage: daily.sh KARVUN KARVUN_SIM ASSETS_DIR
karvun=$(realpath "$1")
sim=$(realpath "$2")
assets=$(realpath "$3")
source "$(dirname "$0")/windowed_common.sh"
source "$(dirname "$0")/../programs/three_days.sh"

start_xvfb
make_game_dir "$assets"
game="$work/game"
cd "$game"
today=$(date -u +%F)

# "FILE: day D, F frames, L landings, score S" -> "D F L S"
checked() {
    "$sim" --check "$1" | sed -n 's/^.*: day \([-0-9a-z]*\), \([0-9]*\) frames, \([0-9]*\) landings, score \([0-9]*\)$/\1 \2 \3 \4/p'
}
play_some() {
    local i
    for i in $(seq 7); do
        if [ $((i % 2)) = 0 ]; then hold_key Left 0.3; else hold_key Right 0.2; fi
        hold_frames Down 30
    done
}
# The strip under the score where the date goes (the window shows the picture at 640 x 480).
date_strip() { import -window "$window" -crop 200x22+396+76 +repage "$1"; }

# ===== --daily: today's game at once =====
start_game SDL_AUDIODRIVER=dummy "$karvun" --daily --verbose 2>"$work/daily.err"
wait_for_window "$pid"
xdotool windowfocus --sync "$window"  # the keys count for the game's own window
wait_for_frames 20
date_strip "$work/strip-daily.png"
play_some
quit_with_escape "$pid"
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "karvun --daily ended with status $status: $(cat "$work/daily.err")"
read -r frames landings score < <(report "$work/daily.err") || true
[ -n "${frames:-}" ] || fail "no report with --verbose: $(cat "$work/daily.err")"
[ "$landings" -ge 2 ] || fail "only $landings landings were played"
recording="daily/$today.keys"
[ -f "$recording" ] || fail "no recording $recording: $(ls -R)"
grep -qx "# day $today" "$recording" || fail "the recording does not name its day: $(head -n3 "$recording")"
[ "$(tail -n1 "$recording")" = "# end $frames" ] || fail "the recording's last line: $(tail -n1 "$recording")"
[ "$(checked "$recording")" = "$today $frames $landings $score" ] ||
    fail "karvun-sim --check gives '$(checked "$recording")', the game '$today $frames $landings $score'"
echo "--daily: $frames frames, $landings landings, score $score; --check: $(checked "$recording")"
first_score=$score

# ===== D at the title, after a normal game's title frames =====
start_game SDL_AUDIODRIVER=dummy "$karvun" --verbose 2>"$work/key.err"
wait_for_window "$pid"
xdotool windowfocus --sync "$window"  # the keys count for the game's own window
wait_for_frames 45
date_strip "$work/strip-title.png"
hold_key d 0.1
wait_for_frames 20
play_some
quit_with_escape "$pid"
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "the game ended with status $status: $(cat "$work/key.err")"
read -r frames landings score < <(report "$work/key.err") || true
second="daily/$today-2.keys"
[ -f "$second" ] || fail "no second recording $second: $(ls daily)"
read -r day rec_frames rec_landings rec_score < <(checked "$second") || true
[ "$day $rec_landings $rec_score" = "$today $landings $score" ] ||
    fail "karvun-sim --check gives '$day $rec_landings $rec_score', the game '$today $landings $score'"
[ "$rec_frames" -lt "$frames" ] || fail "the recording of D's game holds the title frames before it ($rec_frames of $frames)"
echo "D at the title: score $score, $landings landings; --check: $(checked "$second")"

# The date is drawn in today's game and not on a normal title screen.
differing=$(compare -metric AE "$work/strip-daily.png" "$work/strip-title.png" null: 2>&1 || true)
[ "$differing" -gt 100 ] || fail "the date strip of today's game differs by $differing pixels only"

# ===== Today's scores =====
best=$((first_score > score ? first_score : score))
grep -q "^day=$today" Today.dat || fail "Today.dat: $(cat Today.dat)"
grep -q "^best=$best" Today.dat || fail "Today.dat's best is not $best: $(cat Today.dat)"
grep -q "^streak=1" Today.dat || fail "Today.dat's streak: $(cat Today.dat)"
grep -q '^\[Ranking\]' Karvun.dat && ! grep -q day Karvun.dat || fail "Karvun.dat: $(cat Karvun.dat)"

# ===== The replay of the first: the same end =====
cp Karvun.dat "$work/kept.dat"
cp Today.dat "$work/kept-today.dat"
start_game SDL_AUDIODRIVER=dummy "$karvun" --replay "$recording" --verbose 2>"$work/replay.err"
wait_for_window "$pid"
wait_for_exit "$pid" 240
[ "$status" = 0 ] || fail "the replay ended with status $status: $(cat "$work/replay.err")"
read -r frames landings score < <(report "$work/daily.err")
[ "$(report "$work/replay.err")" = "$frames $landings $first_score" ] ||
    fail "the replay gave '$(report "$work/replay.err")', the game '$frames $landings $first_score'"
cmp -s Karvun.dat "$work/kept.dat" || fail "the replay changed the ranking"
cmp -s Today.dat "$work/kept-today.dat" || fail "the replay changed today's scores"
[ "$(ls daily | wc -l)" = 2 ] || fail "the replay made a recording: $(ls daily)"

# ===== Played to its game over: C puts the share line on the clipboard =====
start_game SDL_AUDIODRIVER=dummy "$karvun" --daily --verbose 2>"$work/over.err"
wait_for_window "$pid"
xdotool windowfocus --sync "$window"  # the keys count for the game's own window
play_daily_to_its_end "$pid" "$work/over.err" "$today"
wait_for_frames 5
[ -n "${KARVUN_DAILY_SHOT:-}" ] && import -window "$window" "$KARVUN_DAILY_SHOT"
xdotool windowfocus --sync "$window"
xdotool key c
read_clipboard
want=$(share_line "$today" "$points" "$discs")
[ "$shared" = "$want" ] || fail "the clipboard holds '$shared', not '$want'"
echo "share line on the clipboard: $shared"
quit_with_escape "$pid"
wait_for_exit "$pid" 5
third=$recorded_in
[ "$(checked "$third" | cut -d' ' -f3,4)" = "$discs $points" ] ||
    fail "karvun-sim --check of $third: '$(checked "$third")', the game: $discs discs, $points points"

# ===== Three days' today's games shown in the window: the end karvun-sim --check gives =====
for day in "${three_days[@]}"; do
    write_day_recording "$day" "$work/$day.keys"
    start_game SDL_AUDIODRIVER=dummy "$karvun" --replay "$work/$day.keys" --verbose 2>"$work/day.err"
    wait_for_window "$pid"
    wait_for_exit "$pid" 240  # a hang guard: under the sanitizers the frames come slower
    [ "$status" = 0 ] || fail "the replay of $day ended with status $status: $(cat "$work/day.err")"
    [ "$(report "$work/day.err")" = "$(checked "$work/$day.keys" | cut -d' ' -f2-)" ] ||
        fail "$day: the game gave '$(report "$work/day.err")', karvun-sim --check '$(checked "$work/$day.keys")'"
    discs=$("$sim" --keys "$work/$day.keys" --trace | first_ten_discs)
    echo "today's game of $day in the window: $(report "$work/day.err") (frames, landings, score), as karvun-sim; first ten discs $discs"
done

# ===== Refusals, before any window opens =====
tomorrow=$(date -u -d tomorrow +%F)
for bad in "--daily=$tomorrow:in the future" "--daily=2026-02-30:no day of the calendar" \
    "--daily=1999-12-31:outside the years 2000 to 2100"; do
    option=${bad%%:*} message=${bad#*:} status=0
    "$karvun" "$option" 2>"$work/bad.err" || status=$?
    [ "$status" = 2 ] || fail "$option: status $status"
    grep -qF "$message" "$work/bad.err" || fail "$option: $(cat "$work/bad.err")"
done
printf '# day %s\n1 57\n5 208\n' "$today" >"$work/cut.keys"
status=0
"$karvun" --replay "$work/cut.keys" 2>"$work/cut.err" || status=$?
[ "$status" = 2 ] || fail "a recording cut short: status $status"
grep -qF "cut short" "$work/cut.err" || fail "a recording cut short: $(cat "$work/cut.err")"
echo PASS
