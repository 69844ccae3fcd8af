#!/usr/bin/env bash
# When an SDL step fails, SDL's own reason stands on stderr on the line before the game's message, and the
# game ends with status 1. One case per failing step that the environment can bring about.
# Usage: sdl_reasons.sh KARVUN DISMISS_WRAPPER
set -uo pipefail
karvun=$(realpath "$1")
dismiss=$(realpath "$2")
work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-sdl-reasons.XXXXXX")
# Started outside a game directory, the game keeps its scores and settings under these: the test's own.
export XDG_DATA_HOME="$work/data" XDG_CONFIG_HOME="$work/config"
trap 'rm -rf "$work"' EXIT
failures=0

# run WHERE NAME REASON-PREFIX MESSAGE ENV...: the game with ENV added, in the wrapper's X server (WHERE x)
# or with no X server at all (WHERE none).
run() {
    local where=$1 name=$2 reason=$3 message=$4 english=${ENGLISH:-}
    shift 4
    local wrapper=(bash "$dismiss")
    [[ $where == none ]] && wrapper=()
    rm -rf "$work/run" "$work/data"
    mkdir -p "$work/run"
    local status
    for _ in 1 2 3; do
        (cd "$work/run" && env "$@" timeout -k 5 30 "${wrapper[@]}" "$karvun" >/dev/null 2>"$work/err")
        status=$?
        # A private X server that could not be reached (a busy machine) is no answer: that run is made again.
        [[ $where == none ]] && break
        grep -q '^SDL_InitSubSystem(SDL_INIT_VIDEO): .*not available' "$work/err" || break
    done
    local before
    before=$(grep -B1 '^Error!!: ' "$work/err" || true)
    before=${before%%$'\n'*}
    local why=""
    if [[ $status -ne 1 ]]; then
        why="status $status"
    elif [[ -e $work/data/karvun/Karvun.dat || -e $work/run/Karvun.dat ]]; then
        why="the failed start left a ranking file"
    elif ! grep -qxF "Error!!: $message" "$work/err"; then
        why="not the message \"$message\""
    elif [[ $before != "$reason"* ]]; then
        why="the line before the message is \"$before\", not SDL's reason \"$reason...\""
    elif [[ -n $english ]] && ! grep -q "^karvun: $english" "$work/err"; then
        why="no English line \"$english...\" under the message"
    fi
    if [[ -n $why ]]; then
        echo "FAIL $name: $why"
        sed 's/^/  stderr: /' "$work/err"
        failures=$((failures + 1))
    else
        echo "ok $name: $before"
    fi
}

ENGLISH="No display could be reached" run none "no display" "SDL_InitSubSystem(SDL_INIT_VIDEO): " "Direct3DCreate9" -u DISPLAY -u WAYLAND_DISPLAY \
    SDL_AUDIODRIVER=dummy
# A sound device that fails ends nothing: silent_start.sh shows the game going on, SDL's reason in --verbose.
[[ $failures -eq 0 ]] && echo PASS
exit "$failures"
