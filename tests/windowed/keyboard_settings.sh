#!/usr/bin/env bash
# The keyboard settings in the window, seen through the recordings they leave: extra keys stand for the game's
# keys (and are recorded as them), and with the background keyboard off the keys count only while the game's
# window has the focus.
# Usage: keyboard_settings.sh KARVUN ASSETS_DIR
karvun=$(realpath "$1")
assets=$(realpath "$2")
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

# ===== Extra keys, the keyboard in the background (the default) =====
printf '[Settings]\r\nescape_asks_first=off\r\nextra_keys_space=K\r\nextra_keys_left=A\r\nextra_keys_right=D\r\nextra_keys_down=S\r\n' >"$settings"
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
