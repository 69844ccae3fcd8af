#!/usr/bin/env bash
# The window's close button in the middle of a game, as a window manager reports it: the game ends normally
# (status 0, the ranking file written), SDL's objects go down in their order (renderer before window) and,
# in the sanitizer build, without a report.
# Usage: close_button.sh KARVUN CLOSE_WINDOW SDL_ORDER_CHECK ASSETS_DIR
karvun=$(realpath "$1")
close_window=$(realpath "$2")
order_check=$(realpath "$3")
assets=$(realpath "$4")
source "$(dirname "$0")/windowed_common.sh"

# The order check watches the game's own SDL calls. The sanitizer's runtime must stay first in the list.
preload=$order_check
asan=$(ldd "$karvun" | awk '/libasan/ { print $3 }')
[ -z "$asan" ] || preload="$asan $order_check"

start_xvfb
make_game_dir "$assets"
cd "$work/game"
start_game SDL_AUDIODRIVER=dummy LD_PRELOAD="$preload" "$karvun" 2>"$work/close.err"
wait_for_window "$pid"
wait_for_frames 30
tap_frames space  # a game in play
wait_for_frames 30
"$close_window" "$window" || fail "the close message could not be sent"
wait_for_exit "$pid" 10
cat "$work/close.err" >&2
! grep -q 'cannot be preloaded' "$work/close.err" || fail "the order check could not be loaded"
[ "$status" = 0 ] || fail "karvun ended with status $status after its window was closed"
! grep -qE 'sdl-order-check:|Sanitizer|runtime error:|X Error|BadWindow|BadDrawable' "$work/close.err" ||
    fail "a report at shutdown: $(cat "$work/close.err")"
grep -q '^\[Ranking\]' "$work/game/Karvun.dat" || fail "the ranking file was not written"
echo PASS
