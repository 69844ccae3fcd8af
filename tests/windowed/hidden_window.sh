#!/usr/bin/env bash
# While the game's window is hidden (unmapped, with no window manager) or minimised (under openbox), the
# frames keep their pace of 60 per second but the renderer does no work: the process's processor time falls
# to at most half of what the same time costs with the window shown, and the picture comes back with the
# window.
# Usage: hidden_window.sh KARVUN ASSETS_DIR
karvun=$(realpath "$1")
assets=$(realpath "$2")
source "$(dirname "$0")/windowed_common.sh"
make_game_dir "$assets"

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }
# Processor ticks and frames over $1 seconds: "ticks frames".
measure() {
    local t0 f0
    t0=$(cpu_ticks)
    f0=$(frames_shown)
    sleep "$1"
    echo "$(($(cpu_ticks) - t0)) $(($(frames_shown) - f0))"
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
    tap space  # a game in play, the board full of discs
    wait_for_frames 6

    local shown_ticks shown_frames hidden_ticks hidden_frames back_ticks back_frames
    read -r shown_ticks shown_frames < <(measure 3)
    if [ "$how" = minimise ]; then
        xdotool windowminimize --sync "$game_window"
    else
        xdotool windowunmap --sync "$game_window"
    fi
    wait_for_frames 30
    read -r hidden_ticks hidden_frames < <(measure 3)
    xdotool windowmap --sync "$game_window"
    wait_for_frames 30
    read -r back_ticks back_frames < <(measure 2)
    echo "$how: shown $shown_ticks ticks of 1/$(getconf CLK_TCK) s and $shown_frames frames in 3 s;" \
        "hidden $hidden_ticks ticks, $hidden_frames frames; shown again $back_ticks ticks, $back_frames frames in 2 s"

    kill -0 "$pid" || fail "$how: the game ended"
    # The pace: 60 frames per second whether or not the window is seen.
    local n
    for n in "$shown_frames" "$hidden_frames"; do
        [ "$n" -ge 170 ] && [ "$n" -le 190 ] || fail "$how: $n frames in 3 s, not about 180"
    done
    [ "$back_frames" -ge 110 ] && [ "$back_frames" -le 130 ] || fail "$how: $back_frames frames in 2 s, shown again"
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
