#!/usr/bin/env bash
# The keyboard settings in the window, seen through the recordings they leave: by default (the first start,
# which writes background_keyboard=off) keys typed into another window do not reach the game and do not move
# the disc; with background_keyboard=on they do (the simulator replaying the recording shows the disc moved);
# extra keys stand for the game's keys (and are recorded as them); and with the background keyboard off the
# keys count as soon as the game's window has the focus.
# Usage: keyboard_settings.sh KARVUN KARVUN_SIM ASSETS_DIR
karvun=$(realpath "$1")
sim=$(realpath "$2")
assets=$(realpath "$3")
source "$(dirname "$0")/windowed_common.sh"

start_xvfb
make_game_dir "$assets"
cd "$work/game"
export XDG_CONFIG_HOME="$work/config" SDL_AUDIODRIVER=dummy
mkdir -p "$XDG_CONFIG_HOME/karvun"
settings="$XDG_CONFIG_HOME/karvun/settings.ini"

# Escape ends at once (its question off: the keys come from another window); it quits only when freshly
# counted: pressed in a falling frame whose disc polls too it counts 2 at once.
# The codes a recording holds, one a line, sorted and unique.
codes_in() { awk '!/^#/ { for (i = 2; i <= NF; i++) print $i }' "$1" | sort -nu | tr '\n' ' '; }

start_focus_holder

# The columns the falling disc stood in when the simulator replays recording $1, one a line, in order.
disc_columns() {
    rm -f "$work/sim/Karvun.dat"
    (cd "$work/sim" && "$sim" --keys "$1" --trace) >"$work/trace.txt" 2>"$work/sim.err" || fail "karvun-sim: $(cat "$work/sim.err")"
    awk '$2 == 1 && $6 != last { print $6; last = $6 }' "$work/trace.txt" | sort -u | tr '\n' ' '
}
mkdir -p "$work/sim"
cp -r Bild Ton "$work/sim/"

# The game recording into $work/$1.keys while the other window has the focus, where Space (a game) and Left
# (the disc steered) are typed.
typed_elsewhere() {
    start_game "$karvun" --record "$work/$1.keys" 2>"$work/$1.err"
    wait_for_window "$pid"
    xdotool windowfocus --sync "$holder"
    wait_for_frames 30
    hold_key space 0.2
    wait_for_frames 12
    hold_key Left 0.3
}

# ===== The first start: keys only for the game's own window =====
rm -f "$settings"
typed_elsewhere first
# Escape too, typed into the other window, is nothing to the game.
hold_key Escape 0.1
wait_for_frames 12
kill -0 "$pid" 2>/dev/null || fail "Escape typed into another window ended the game"
kill -TERM "$pid"
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "karvun ended with status $status: $(cat "$work/first.err")"
grep -qx $'background_keyboard=off\r' "$settings" || fail "the first start did not write background_keyboard=off: $(cat "$settings")"
[ "$(codes_in "$work/first.keys")" = "" ] || fail "keys typed elsewhere were counted: '$(codes_in "$work/first.keys")'"
[ "$(disc_columns "$work/first.keys")" = "" ] || fail "a disc fell from keys typed elsewhere"
echo "first start: background_keyboard=off written; Space, Left and Escape typed elsewhere counted for nothing"

# ===== The option on: keys typed elsewhere move the disc =====
printf '[Settings]\r\nescape_asks_first=off\r\nbackground_keyboard=on\r\n' >"$settings"
typed_elsewhere background
quit_with_escape "$pid"
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "karvun ended with status $status: $(cat "$work/background.err")"
columns=$(disc_columns "$work/background.keys")
[[ $columns == *"4 "* ]] && [[ $columns =~ (^| )[0-3]\  ]] || fail "Left typed elsewhere did not move the disc (columns '$columns')"
echo "background_keyboard=on: Left typed into another window moved the disc (columns $columns)"

# ===== Extra keys, the keyboard in the background =====
printf '[Settings]\r\nescape_asks_first=off\r\nbackground_keyboard=on\r\nextra_keys_space=K\r\nextra_keys_left=A\r\nextra_keys_right=D\r\nextra_keys_down=S\r\n' >"$settings"
start_game "$karvun" --record "$work/extra.keys" 2>"$work/extra.err"
wait_for_window "$pid"
game_window=$window
xdotool windowfocus --sync "$holder"
wait_for_frames 30
hold_key k 0.1
wait_for_frames 12
hold_key a 0.3
hold_key d 0.3
hold_key s 0.5
quit_with_escape "$pid"
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "karvun ended with status $status: $(cat "$work/extra.err")"
[ ! -s "$work/extra.err" ] || fail "console noise: $(cat "$work/extra.err")"
# K, A, D and S went in as Space, Left, Right and Down, and as nothing else (Escape ended the run).
[ "$(codes_in "$work/extra.keys")" = "1 57 203 205 208 " ] ||
    fail "the extra keys recorded as '$(codes_in "$work/extra.keys")'"
echo "extra keys K A D S in the background: recorded as $(codes_in "$work/extra.keys")"

# ===== The keyboard only while the game's window has the focus =====
printf '[Settings]\r\nescape_asks_first=off\r\nbackground_keyboard=off\r\nextra_keys_left=A\r\n' >"$settings"
start_game "$karvun" --record "$work/focus.keys" 2>"$work/focus.err"
wait_for_window "$pid"
game_window=$window
xdotool windowfocus --sync "$holder"
wait_for_frames 30
# Typed into the other window: nothing reaches the game, extra key or not.
hold_key space 0.2
hold_key a 0.2
hold_key Left 0.2
wait_for_frames 12
xdotool windowfocus --sync "$game_window"
wait_for_frames 12
hold_key space 0.2
wait_for_frames 12
hold_key a 0.3
wait_for_frames 6
quit_with_escape "$pid"
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "karvun ended with status $status: $(cat "$work/focus.err")"
# Before the game's window had the focus no frame held a key; after it, Space, A (as Left) and Escape did.
first_key_frame=$(awk '!/^#/ { if (NF > 1) { print n; exit } n += $1 }' "$work/focus.keys")
[ "$(codes_in "$work/focus.keys")" = "1 57 203 " ] || fail "the focused run recorded '$(codes_in "$work/focus.keys")'"
[ "$first_key_frame" -ge 60 ] || fail "a key counted $first_key_frame frames in, while another window had the focus"
echo "focus only: no key for the first $first_key_frame frames, then $(codes_in "$work/focus.keys")"
echo PASS
