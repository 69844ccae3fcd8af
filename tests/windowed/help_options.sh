#!/usr/bin/env bash
# The help and the options in the window: on the very first start the help shows over the paused game and a
# key closes it, the settings file then existing; F2's options rebind Left to J, written to the file at once;
# J then moves the falling disc, as the simulator replaying the recording shows. Escape, tapped or held, on the
# first start's help closes it and the game goes on.
# Usage: help_options.sh KARVUN KARVUN_SIM ASSETS_DIR
karvun=$(realpath "$1")
sim=$(realpath "$2")
assets=$(realpath "$3")
source "$(dirname "$0")/windowed_common.sh"
unset KARVUN_FIRST_HELP  # this test is of the first start's help

start_xvfb
make_game_dir "$assets"
cd "$work/game"
export SDL_AUDIODRIVER=dummy
settings="$XDG_CONFIG_HOME/karvun/settings.ini"
frames() { if [ -e "$work/frames.log" ]; then wc -l <"$work/frames.log"; else echo 0; fi; }
pixel() {  # $1: shot, $2 $3: x y -> "r,g,b"
    convert "$work/$1.png" -format "%[fx:int(255*p{$2,$3}.r+0.5)],%[fx:int(255*p{$2,$3}.g+0.5)],%[fx:int(255*p{$2,$3}.b+0.5)]" info:
}
shot() { import -window "$game_window" "$work/$1.png"; }

# ===== The first start: the help over the first frame =====
[ ! -e "$settings" ] || fail "a settings file before the first start"
start_group env KARVUN_FRAME_LOG="$work/frames.log" "$karvun" --record "$work/game.keys" 2>"$work/play.err"
pid=$started
wait_for_window "$pid"
game_window=$window
xdotool windowfocus --sync "$game_window"
# The help's panel, its gold frame at the corner, comes over the first frame.
deadline=$(($(now_ms) + patience_ms))
until shot help1 && [ "$(pixel help1 21 15)" = "255,204,64" ]; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "no help's frame at (21, 15): $(pixel help1 21 15)"
    sleep 0.1
done
f1=$(frames)
sleep 0.7
[ "$(frames)" = "$f1" ] || fail "the game ran on under the first start's help ($f1, then $(frames) frames)"
xdotool key Right
sleep 0.3
shot help2
[ "$(compare -metric AE "$work/help1.png" "$work/help2.png" null: 2>&1 || true)" != 0 ] || fail "Right did not turn the page"
xdotool key q
sleep 0.5
[ "$(frames)" -gt $((f1 + 10)) ] || fail "the game did not go on after the help closed"
[ -e "$settings" ] || fail "no settings file after the first start's help"
echo "first start: the help held the game at $f1 frames, turned its page, closed on q; the settings file exists"

# ===== The options: Left rebound to J, at once in the file =====
xdotool key F2
sleep 0.3
shot options
[ "$(pixel options 21 15)" = "255,204,64" ] || fail "no options' frame at (21, 15): $(pixel options 21 15)"
# Up from the first line wraps to the last; five more (the help's, today's game's, Down's, Right's) reach the
# Left key's line.
for k in Up Up Up Up Up Up Return j; do
    xdotool key "$k"
    sleep 0.1
done
sleep 0.3
grep -q '^extra_keys_left=J' "$settings" || fail "the file does not bind J to Left: $(cat "$settings")"
xdotool key Escape
sleep 0.3
# A game, the disc moved left with J alone.
hold_key space 0.2
sleep 0.5
hold_key j 0.8
sleep 0.3
quit_with_escape "$pid"
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "karvun ended with status $status: $(cat "$work/play.err")"
echo "options: J bound to Left and written at once"

# The recording holds Left for J, and the simulator shows the falling disc leaving column 4 for the left.
grep -q ' 203' "$work/game.keys" || fail "J was not recorded as Left: $(cat "$work/game.keys")"
rm -f Karvun.dat
"$sim" --keys "$work/game.keys" --trace >"$work/trace.txt" 2>"$work/sim.err" || fail "karvun-sim: $(cat "$work/sim.err")"
leftmost=$(awk '$2 == 1 { if (min == "" || $6 < min) min = $6 } END { print min }' "$work/trace.txt")
[ -n "$leftmost" ] && [ "$leftmost" -lt 4 ] || fail "the falling disc never left column 4 (leftmost: '$leftmost')"
echo "J moved the disc to column $leftmost"

# ===== The first start again: Escape, tapped or held, closes the help and nothing else =====
for hold in 0.05 0.12 0.2; do
    rm -f "$settings" "$work/frames.log"
    start_group env KARVUN_FRAME_LOG="$work/frames.log" "$karvun" 2>"$work/escape.err"
    pid=$started
    wait_for_window "$pid"
    game_window=$window
    xdotool windowfocus --sync "$game_window"
    deadline=$(($(now_ms) + 10000))
    until shot escape && [ "$(pixel escape 21 15)" = "255,204,64" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "no first start's help (Escape for $hold s)"
        sleep 0.1
    done
    f1=$(frames)
    hold_key Escape "$hold"
    # The game goes on: thirty more frames shown, the game still running.
    deadline=$(($(now_ms) + 10000))
    until [ "$(frames)" -gt $((f1 + 30)) ]; do
        kill -0 "$pid" 2>/dev/null && [ "$(ps -o stat= -p "$pid" | cut -c1)" != Z ] ||
            fail "Escape for $hold s on the first start's help ended the game: $(cat "$work/escape.err")"
        [ "$(now_ms)" -lt "$deadline" ] || fail "the game did not go on after Escape closed the first help"
        sleep 0.1
    done
    shot after_escape
    [ "$(pixel after_escape 21 15)" != "255,204,64" ] || fail "the help stayed up after Escape ($hold s)"
    quit_with_escape "$pid"
    wait_for_exit "$pid" 5
    [ "$status" = 0 ] || fail "karvun ended with status $status: $(cat "$work/escape.err")"
    echo "first start: Escape for $hold s closed the help, the game went on to $(frames) frames"
done
echo PASS
