#!/usr/bin/env bash
# While the game's window is hidden (unmapped, with no window manager) or minimised (under openbox), the
# frames keep their pace of 60 per second but the renderer does no work: the process's processor time per
# frame falls to at most half of what a frame costs with the window shown, and the picture comes back with
# the window. The pace is read from the frame log's own times, so that a busy machine, which delays the
# test's own clock as much as the game, cannot change it.
# Usage: hidden_window.sh KARVUN ASSETS_DIR
karvun=$(realpath "$1")
assets=$(realpath "$2")
source "$(dirname "$0")/windowed_common.sh"
make_game_dir "$assets"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# Over the next $1 frames: the processor ticks they took and their median interval in milliseconds on the
# game's clock: "ticks median".
measure() {
    local t0 f0
    t0=$(cpu_ticks)
    f0=$(frames_shown)
    wait_for_frames "$1"
    local ticks=$(($(cpu_ticks) - t0))
    awk -v from="$f0" -v to="$((f0 + $1))" 'NR > from && NR <= to' "$frame_log" >"$work/measured.log"
    echo "$ticks $(frame_stats "$work/measured.log" | cut -d' ' -f1)"
}

# hidden_case HOW: unmap (no window manager) or minimise (openbox).
hidden_case() {
    local how=$1
    start_xvfb
    if [ "$how" = minimise ]; then start_window_manager; fi
    cd "$work/game"
    start_game SDL_AUDIODRIVER=dummy "$karvun"
    wait_for_window "$pid"
    local game_window=$window
    wait_for_frames 30
    xdotool windowfocus --sync "$game_window"  # the keys count for the game's own window
    tap_frames space  # a game in play, the board full of discs
    wait_for_frames 6

    local shown_ticks shown_median hidden_ticks hidden_median back_ticks back_median
    read -r shown_ticks shown_median < <(measure 180)
    if [ "$how" = minimise ]; then
        xdotool windowminimize --sync "$game_window"
    else
        xdotool windowunmap --sync "$game_window"
    fi
    wait_for_frames 30
    read -r hidden_ticks hidden_median < <(measure 180)
    xdotool windowmap --sync "$game_window"
    # Shown again, the first frames draw everything anew; on a busy machine they fall behind and the pacer
    # catches up over many frames (intervals a little under the grid's), so the measure starts two seconds on.
    wait_for_frames 120
    read -r back_ticks back_median < <(measure 120)
    echo "$how: 180 frames shown took $shown_ticks ticks of 1/$(getconf CLK_TCK) s, median interval $shown_median ms;" \
        "180 hidden $hidden_ticks ticks, $hidden_median ms; 120 shown again $back_ticks ticks, $back_median ms"

    kill -0 "$pid" || fail "$how: the game ended"
    # The pace: 60 frames per second whether or not the window is seen. The frames keep to a grid of 1/60 s, so
    # a frame woken late makes one interval longer and the next shorter: the median stays on the grid's.
    local median
    for median in "$shown_median" "$hidden_median" "$back_median"; do
        awk -v m="$median" 'BEGIN { exit !(m > 16.3 && m < 17.0) }' || fail "$how: median frame interval $median ms, not 16.67"
    done
    # The renderer's work skipped.
    [ $((hidden_ticks * 2)) -le "$shown_ticks" ] ||
        fail "$how: hidden, the game took $hidden_ticks ticks against $shown_ticks shown"
    # The picture is back: the clear colour at the top left of the client area.
    client_origin "$game_window"
    shot back
    [ "$(pixel back 5 5)" = "192,192,192" ] || fail "$how: the picture did not come back: $(pixel back 5 5) at (5, 5)"
    xdotool windowfocus --sync "$game_window"
    quit_with_escape "$pid"  # pressed afresh until the focus has reached the game
    wait_for_exit "$pid" 5
    [ "$status" = 0 ] || fail "$how: exit status $status"
}

hidden_case unmap
hidden_case minimise
echo PASS
