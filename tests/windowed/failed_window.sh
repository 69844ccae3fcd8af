#!/usr/bin/env bash
# A window that cannot be made while the display works: the windowed game and the simulator end with the
# same message, the one of the device step that receives no window, and with exit status 1.
# Usage: failed_window.sh KARVUN KARVUN_SIM DISMISS_WRAPPER
set -uo pipefail
karvun=$(realpath "$1")
sim=$(realpath "$2")
dismiss=$(realpath "$3")
work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-failed-window.XXXXXX")
# Started outside a game directory, the game keeps its scores and settings under these: the test's own.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
mkdir -p "$work/windowed" "$work/sim"

# SDL refuses to make a window on an X visual that does not exist; its video subsystem starts all the same.
# A private X server that could not be reached (a busy machine) is no answer: that run is made again.
for _ in 1 2 3; do
    (cd "$work/windowed" && SDL_VIDEO_X11_WINDOW_VISUALID=0x7ffffff0 timeout -k 5 30 bash "$dismiss" "$karvun" \
        >/dev/null 2>"$work/windowed.err")
    windowed_status=$?
    grep -q '^SDL_InitSubSystem(SDL_INIT_VIDEO): .*not available' "$work/windowed.err" || break
    echo "the private X server was not reachable; again"
done
(cd "$work/sim" && KARVUN_HEADLESS_FAIL=CreateGameWindow timeout -k 5 30 "$sim" --frames 5 \
    >/dev/null 2>"$work/sim.err")
sim_status=$?

windowed_message=$(grep '^Error!!: ' "$work/windowed.err")
sim_message=$(grep '^Error!!: ' "$work/sim.err")
echo "windowed: status $windowed_status, $(cat "$work/windowed.err")"
echo "simulator: status $sim_status, $(cat "$work/sim.err")"
[ "$windowed_status" = 1 ] || fail "the windowed game ended with status $windowed_status"
[ "$sim_status" = 1 ] || fail "the simulator ended with status $sim_status"
[ "$sim_message" = 'Error!!: g_pD3D->CreateDevice' ] || fail "the simulator's message: $sim_message"
[ "$windowed_message" = "$sim_message" ] || fail "the windowed game's message differs: $windowed_message"
# SDL's own reason stands on the line before.
reason=$(grep -B1 '^Error!!: ' "$work/windowed.err" || true)
[[ $reason == SDL_CreateWindow* ]] ||
    fail "no reason from SDL above the message"
echo PASS
