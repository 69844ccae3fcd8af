#!/usr/bin/env bash
# Today's game of karvun.exe under Wine: three days' recordings shown to the end the Linux karvun-sim --check
# gives; a today's game played with --daily, recorded beside karvun.exe with its day and end and checked by
# the Linux karvun-sim to the score the game said; its share line on the clipboard (C), read back through X.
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

# ===== Played with --daily to its end, C, then Escape =====
today=$(date -u +%F)
start_group env HOME="$work/home" wine karvun.exe --daily --verbose >/dev/null 2>"$work/play.err"
pid=$started
wait_for_named_window 'カルヴン' "$pid"
activate "$window"
play_daily_to_its_end "$pid" "$work/play.err" "$today"
xdotool key c
read_clipboard
[ "$shared" = "$(share_line "$today" "$points" "$discs")" ] || fail "the clipboard holds '$shared'"
echo "karvun.exe's share line, read from the clipboard through X: $shared"
xdotool key Escape
wait_for_exit "$pid" 15
[ "$status" = 0 ] || fail "karvun.exe --daily ended with status $status: $(cat "$work/play.err")"
recording="daily/$today.keys"
[ -f "$recording" ] || fail "no $recording beside karvun.exe: $(ls -R)"
got=$("$sim" --check "$recording" | tr -d '\r')
case "$got" in
    *"day $today, "*" $discs landings, score $points") ;;
    *) fail "karvun-sim --check of karvun.exe's recording: '$got', the game: $discs discs, $points points" ;;
esac
grep -q "^best=$points" Today.dat || fail "Today.dat: $(cat Today.dat)"
echo "recorded by karvun.exe and checked by the Linux karvun-sim: $got"
echo PASS
