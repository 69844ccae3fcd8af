#!/usr/bin/env bash
# Today's game of karvun.exe under Wine: a today's game played with --daily and left with Escape, recorded
# beside karvun.exe with its day and end and checked by the Linux karvun-sim to the end the game said; one
# played to its game over, whose share line C puts on Windows' clipboard (read back from the X clipboard,
# which Wine's holds); three days' recordings shown to the end the Linux karvun-sim --check gives.
# Usage: daily_e2e.sh KARVUN_EXE LINUX_BUILD ASSETS_DIR
karvun=$(realpath "$1")
linux_build=$(realpath "$2")
assets=$(realpath "$3")
source "$(dirname "$0")/../windowed/windowed_common.sh"
source "$(dirname "$0")/wine_common.sh"
source "$(dirname "$0")/../programs/three_days.sh"
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] || fail "run through tools/test_windows.sh, which sets up Wine"

make_game_dir "$assets"
game="$work/game"
cp "$karvun" "$game/karvun.exe"
make_audio_sink
cd "$game"
sim="$linux_build/programs/karvun-sim"
checked() { "$sim" --check "$1" | grep -o '[0-9]* frames, [0-9]* landings, score [0-9]*'; }
verbose_end() { grep -o '[0-9]* frames, [0-9]* landings, score [0-9]*' "$1" | tail -n1; }

# ===== A today's game played with --daily, left with Escape: recorded beside karvun.exe, checked on Linux =====
today=$(date -u +%F)
start_group env HOME="$work/home" KARVUN_FRAME_LOG="$work/frames.log" wine karvun.exe --daily --verbose \
    >/dev/null 2>"$work/play.err"
pid=$started
wait_for_named_window 'カルヴン Karvun' "$pid"
activate "$window"
for i in 1 2 3 4; do
    if [ $((i % 2)) = 0 ]; then hold_key Left 0.3; else hold_key Right 0.2; fi
    hold_frames Down 40
done
quit_with_escape "$pid"
wait_for_exit "$pid" 15
[ "$status" = 0 ] || fail "karvun.exe --daily ended with status $status: $(cat "$work/play.err")"
played=$(verbose_end "$work/play.err")
[ -n "$played" ] || fail "no verbose end line: $(cat "$work/play.err")"
recording="daily/$today.keys"
[ -f "$recording" ] || fail "no $recording beside karvun.exe: $(ls -R)"
[ "$(tail -n1 "$recording" | tr -d '\r')" = "# end ${played%% frames*}" ] || fail "its last line: $(tail -n1 "$recording")"
[ "$(checked "$recording")" = "$played" ] ||
    fail "karvun-sim --check of karvun.exe's recording: '$(checked "$recording")', the game: '$played'"
grep -q "^day=$today" Today.dat || fail "Today.dat: $(cat Today.dat)"
echo "today's game recorded by karvun.exe ($played) and checked by the Linux karvun-sim: the same"

# ===== Played to its game over: C puts the share line on the clipboard =====
start_group env HOME="$work/home" KARVUN_FRAME_LOG="$work/frames.log" wine karvun.exe --daily --verbose \
    >/dev/null 2>"$work/over.err"
pid=$started
wait_for_named_window 'カルヴン Karvun' "$pid"
activate "$window"
play_daily_to_its_end "$pid" "$work/over.err" "$today"
wait_for_frames 5
tap c
read_clipboard
want=$(share_line "$today" "$points" "$discs")
[ "$shared" = "$want" ] || fail "the clipboard holds '$shared', not '$want': $(cat "$work/over.err")"
quit_with_escape "$pid"
wait_for_exit "$pid" 15
[ "$status" = 0 ] || fail "karvun.exe ended with status $status after its game over: $(cat "$work/over.err")"
recordings=$(ls -t daily/*.keys)
over_recording=${recordings%%$'\n'*}
[ "$("$sim" --check "$over_recording" | grep -o '[0-9]* landings, score [0-9]*')" = "$discs landings, score $points" ] ||
    fail "karvun-sim --check of $over_recording: '$("$sim" --check "$over_recording")', the game: $discs discs, $points points"
echo "share line on the clipboard from karvun.exe: $shared (recording checked by karvun-sim)"

# ===== Three days' recordings shown to their end =====
for day in "${three_days[@]}"; do
    write_day_recording "$day" "$work/$day.keys"
    cp "$work/$day.keys" "$game/$day.keys"
    start_group env HOME="$work/home" wine karvun.exe --replay "$day.keys" --verbose >/dev/null 2>"$work/day.err"
    pid=$started
    wait_for_exit "$pid" 60
    [ "$status" = 0 ] || fail "the replay of $day ended with status $status: $(cat "$work/day.err")"
    [ "$(verbose_end "$work/day.err")" = "$(checked "$work/$day.keys")" ] ||
        fail "$day: karvun.exe gave '$(verbose_end "$work/day.err")', karvun-sim --check '$(checked "$work/$day.keys")'"
    discs=$("$sim" --keys "$work/$day.keys" --trace | first_ten_discs)
    echo "today's game of $day in karvun.exe: $(verbose_end "$work/day.err"), as karvun-sim; first ten discs $discs"
done

echo PASS
