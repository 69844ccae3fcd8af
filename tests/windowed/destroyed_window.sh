#!/usr/bin/env bash
# The game's window destroyed by another X client (xdotool windowclose) while the pause, the help or the
# options are up, with a window manager and without one: the game ends with status 0 and the one line on
# stderr, the ranking saved at the end with the game's score (the file equals the simulator's replaying the
# game's recording), the volume change in the settings file, and it never hangs. Each run's time from the
# destroy to the exit is printed; the largest is summed up. Then a teardown that never ends (the window's
# destruction made to block): the ranking and the settings are saved before it, and SIGTERM still ends it.
# Usage: destroyed_window.sh KARVUN KARVUN_SIM HANG_MODULE ASSETS_DIR bare|wm [RUNS_PER_SCREEN]
karvun=$(realpath "$1")
sim=$(realpath "$2")
hang_module=$(realpath "$3")
assets=$(realpath "$4")
mode=$5
runs=${6:-2}
source "$(dirname "$0")/windowed_common.sh"
set +e

make_game_dir "$assets"
game="$work/game"
export SDL_AUDIODRIVER=dummy
start_xvfb
[[ $mode == wm ]] && start_window_manager
said="karvun: the game's window was destroyed by another program; the game ends as when it is closed"

failures=0
cases=0
slowest=0
declare -A screen_key=([pause]=p [help]=F1 [options]=F2)
settings="$XDG_CONFIG_HOME/karvun/settings.ini"
# A save shows in the game's directory, whose time changes as the save's lock file is made and removed.
stamp() { stat -c '%i %.9Y' "$game/Karvun.dat" "$game" 2>/dev/null; }

# Starts the game ("$@": environment before it) recording its keys, and waits for its window and frames;
# the window goes to $window, a failure to $why.
start_recorded_game() {
    window=""
    rm -f "$game/Karvun.dat" "$work/run.keys" "$frame_log"
    rm -rf "$XDG_CONFIG_HOME"
    (cd "$game" && exec env "$@" "$karvun" --record "$work/run.keys") 2>"$work/run.err" &
    pid=$!
    local deadline=$(($(now_ms) + 10000))
    until [[ -n "$window" && $(frames_shown) -ge 3 ]]; do
        if [[ $(now_ms) -ge $deadline ]] || ! kill -0 "$pid" 2>/dev/null; then why="no window and frames"; return; fi
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)
        window=${window%%$'\n'*}
        sleep 0.05
    done
    xdotool windowfocus --sync "$window" 2>/dev/null
    # A game in play: Space starts it, Down lands a few discs for a score; the volume a step down.
    hold_key space 0.1
    hold_key Down 1.5
    hold_key minus 0.1
}

# Waits up to 10 s for $pid to end (killed then, noted in $why); the milliseconds from $1 go to $took.
wait_for_end() {
    local deadline=$(($1 + 10000))
    while kill -0 "$pid" 2>/dev/null && [[ $(ps -o stat= -p "$pid" | cut -c1) != Z ]]; do
        if [[ $(now_ms) -ge $deadline ]]; then
            why="${why:+$why, }hung (no end 10 s after $2)"
            kill -KILL "$pid"
            break
        fi
        sleep 0.01
    done
    took=$(($(now_ms) - $1))
    wait "$pid" 2>/dev/null
    status=$?
}

# The volume change kept in the settings file.
check_volume_kept() {
    grep -qE $'^volume=9\r?$' "$settings" 2>/dev/null ||
        why="${why:+$why, }the volume change is not in the settings: $(tr '\r\n' ' ' <"$settings" 2>/dev/null)"
}

# One run: a game in play, the screen opened over it, the window destroyed; $1: pause, help or options.
destroy_over() {
    local screen=$1 why="" t0 took status before after
    cases=$((cases + 1))
    start_recorded_game
    if [[ -z "$why" ]]; then
        hold_key "${screen_key[$screen]}" 0.1
        local last=-1 n still_by=$(($(now_ms) + 5000))
        while n=$(frames_shown); [[ $n != "$last" ]]; do
            [[ $(now_ms) -lt $still_by ]] || { why="the $screen screen did not hold the game"; break; }
            last=$n
            sleep 0.1
        done
    fi
    before=$(stamp)
    sleep 0.05
    t0=$(now_ms)
    [[ -n "$window" ]] && xdotool windowclose "$window" 2>/dev/null
    wait_for_end "$t0" "the destroy"
    after=$(stamp)
    [[ $status == 0 ]] || why="${why:+$why, }exit status $status"
    [[ $after != "$before" ]] || why="${why:+$why, }the ranking was not saved at the end"
    grep -qxF "$said" "$work/run.err" || why="${why:+$why, }not the line on stderr: $(head -c 300 "$work/run.err")"
    check_volume_kept
    # The score kept: the simulator replaying the recording writes the same ranking file.
    local replayed="$work/replayed" score
    rm -rf "$replayed"
    mkdir -p "$replayed"
    cp -r "$game/Bild" "$game/Ton" "$replayed/"
    (cd "$replayed" && "$sim" --keys "$work/run.keys" >/dev/null 2>"$work/sim.err") || why="${why:+$why, }karvun-sim: $(head -c 200 "$work/sim.err")"
    if ! cmp -s "$game/Karvun.dat" "$replayed/Karvun.dat"; then
        why="${why:+$why, }the ranking differs from the replay's: $(tr '\r\n' ' ' <"$game/Karvun.dat" 2>/dev/null) vs $(tr '\r\n' ' ' <"$replayed/Karvun.dat")"
    fi
    score=$(sed -n 's/^ten_1=\([0-9]*\)\r*$/\1/p' "$replayed/Karvun.dat")
    [[ $took -gt $slowest ]] && slowest=$took
    if [[ -n "$why" ]]; then
        failures=$((failures + 1))
        echo "FAIL $mode $screen: $why"
    else
        echo "ok   $mode $screen: status 0, best score $score kept, ended ${took} ms after the destroy"
    fi
}

# The teardown blocked for good after Escape ($1: escape) or after the window is destroyed over the pause
# ($1: destroy): the ranking and the settings are saved before it; SIGTERM then ends the process, status 0.
blocked_teardown() {
    local how=$1 why="" t0 took status before preload=$hang_module asan
    cases=$((cases + 1))
    asan=$(ldd "$karvun" | awk '/libasan/ { print $3 }')
    [[ -z "$asan" ]] || preload="$asan $hang_module"
    start_recorded_game LD_PRELOAD="$preload"
    before=$(stamp)
    if [[ $how == destroy ]]; then
        hold_key p 0.1
        sleep 0.3
        [[ -n "$window" ]] && xdotool windowclose "$window" 2>/dev/null
    else
        end_with_escape
    fi
    # The saves come before the blocked teardown: wait for both, then for the stall.
    local deadline=$(($(now_ms) + 10000))
    until [[ $(stamp) != "$before" ]] && grep -qE $'^volume=9\r?$' "$settings" 2>/dev/null; do
        if [[ $(now_ms) -ge $deadline ]] || ! kill -0 "$pid" 2>/dev/null; then break; fi
        sleep 0.05
    done
    [[ $(stamp) != "$before" ]] || why="the ranking was not saved before the teardown"
    check_volume_kept
    kill -0 "$pid" 2>/dev/null || why="${why:+$why, }ended without blocking: is $hang_module preloaded?"
    t0=$(now_ms)
    kill -TERM "$pid" 2>/dev/null
    wait_for_end "$t0" "SIGTERM"
    [[ $status == 0 ]] || why="${why:+$why, }exit status $status after SIGTERM"
    local best
    best=$(sed -n 's/^ten_1=\([0-9]*\)\r*$/\1/p' "$game/Karvun.dat")
    if [[ -n "$why" ]]; then
        failures=$((failures + 1))
        echo "FAIL $mode blocked teardown after $how: $why"
    else
        echo "ok   $mode blocked teardown after $how: ranking (best $best) and settings saved first, SIGTERM ended it in ${took} ms"
    fi
}

for ((i = 0; i < runs; i++)); do
    for screen in pause help options; do destroy_over "$screen"; done
done
blocked_teardown escape
blocked_teardown destroy
echo "$((cases - failures)) of $cases runs passed ($mode); the slowest end came ${slowest} ms after the destroy"
[[ $failures -eq 0 ]]
