#!/usr/bin/env bash
# A wrapper for bad_assets.sh and the windowed game: runs GAME in a private Xvfb and, when the fatal
# error's message box (caption "Error!!") appears, presses its OK button with Return, as a player would.
# Ends with GAME's own exit status. Needs Xvfb, xdotool and xwininfo.
# Usage: xvfb_dismiss.sh GAME [ARGS...]
set -uo pipefail
work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-dismiss.XXXXXX")
xvfb=""
game=""
cleanup() {
    [[ -n "$game" ]] && kill "$game" 2>/dev/null
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# A private X server. On a busy machine one that has said it is ready is now and then not reachable, and
# the game would fail for that alone: such a server is replaced.
start_server() {
    local attempt reachable
    for attempt in 1 2 3; do
        rm -f "$work/display"
        Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
        xvfb=$!
        # A loaded machine can take many seconds to start a server: a hang guard of 60 s, then another try.
        local deadline=$((SECONDS + 60))
        until grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null || [[ $SECONDS -ge $deadline ]]; do sleep 0.05; done
        grep -q '^[0-9][0-9]*$' "$work/display" 2>/dev/null || { stop_server; continue; }
        export DISPLAY=":$(head -n1 "$work/display")"
        reachable=0
        local until_reachable=$((SECONDS + 20))
        while [[ $SECONDS -lt $until_reachable ]]; do xdpyinfo >/dev/null 2>&1 && { reachable=1; break; }; sleep 0.1; done
        [[ $reachable -eq 1 ]] && return 0
        stop_server
    done
    echo "xvfb_dismiss: no reachable Xvfb in three tries" >&2
    exit 125
}
stop_server() {
    kill "$xvfb" 2>/dev/null
    wait "$xvfb" 2>/dev/null
    xvfb=""
}
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
# Mesa's GL driver leaves allocations at exit that the leak checker cannot trace to any module (ours
# included); the sanitizer's other checks stay on.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"

# SDL too, now and then, cannot reach a server that xdpyinfo just reached; the game then ends at its video
# start for that alone, and the run is made again on a new server (the game's files are as they were: a
# start-up failure writes nothing but the ranking file, which it rewrites unchanged).
for attempt in 1 2 3; do
    start_server
    "$@" 2>"$work/stderr" &
    game=$!
    while kill -0 "$game" 2>/dev/null; do
        box=$(xwininfo -root -tree 2>/dev/null | awk '/"Error!!"/ && !box { box = $1 } END { print box }')
        # Once the box is shown (mapped and viewable), Return presses its button.
        if [[ -n "$box" && $(xwininfo -id "$box" 2>/dev/null) == *"Map State: IsViewable"* ]]; then
            xdotool windowfocus --sync "$box" key Return 2>/dev/null
        fi
        sleep 0.1
    done
    wait "$game"
    status=$?
    game=""
    grep -q '^SDL_InitSubSystem(SDL_INIT_VIDEO): .*not available' "$work/stderr" || break
    [[ $attempt -lt 3 ]] || break
    stop_server
done
cat "$work/stderr" >&2
exit "$status"
