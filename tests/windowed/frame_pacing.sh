#!/usr/bin/env bash
# Measures the interval between presented frames of the game at its title over 10 s of frames in a virtual X
# server, and checks it is held at 60 per second. Prints the median and the 99th percentile.
# Usage: frame_pacing.sh KARVUN_EXECUTABLE ASSETS_DIR [SECONDS]
karvun=$(realpath "$1")
assets=$(realpath "$2")
seconds=${3:-10}
source "$(dirname "$0")/windowed_common.sh"

start_xvfb
make_game_dir "$assets"
cd "$work/game"
start_game SDL_AUDIODRIVER=dummy "$karvun"
wait_for_window "$pid"
wait_for_frames 60
first=$(frames_shown)
wait_for_frames $((seconds * 60))  # counted in frames: a busy machine makes the stretch longer, not fewer
# Only the frames of the quiet stretch: start-up is over, nothing else is happening.
tail -n +"$((first + 1))" "$frame_log" >"$work/quiet.log"
hold_key Escape 0.1
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "karvun ended with status $status"

read -r median p99 count < <(frame_stats "$work/quiet.log")
span=$(awk 'NR == 1 { a = $1 } END { printf "%.3f", ($1 - a) / 1e6 }' "$work/quiet.log")
read -r rate stalls stalled_ms < <(paced_rate "$work/quiet.log")
echo "frame intervals over $span s: median $median ms, 99th percentile $p99 ms, $rate frames per second" \
    "on the pacer's grid ($stalls stalls of the machine, $stalled_ms ms, left out)"
# Loose bounds: a busy machine delays frames, which the pacer then makes up for with shorter ones.
awk -v m="$median" 'BEGIN { exit !(m > 15.5 && m < 17.5) }' || fail "median interval $median ms, not 16.67"
awk -v r="$rate" 'BEGIN { exit !(r > 57.0 && r < 60.5) }' || fail "$rate frames per second, not 60"
# The stretches between stalls hold most of the frames, or the rate above would say little.
[ $((stalled_ms * 2)) -lt $((seconds * 1000)) ] || fail "the frames stalled for $stalled_ms ms of $seconds s"
echo PASS
