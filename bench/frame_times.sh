#!/usr/bin/env bash
# The intervals between the windowed game's presented frames at its title under a private Xvfb, at its
# defaults: N runs of S seconds each, the first second of each left out. Prints each run's median, 90th,
# 99th and 99.9th percentiles and longest interval and the game's processor time in clock ticks (user and
# system, from /proc), then the median of each column over the runs. With --bare, each run also gives the
# bare SDL program (bench/bare_sdl, software renderer, the picture sent as an X image: the cheapest path) the
# same seconds in an X server of its own, and prints its ticks and the game's share of them.
# Builds nothing. Usage: bench/frame_times.sh [--runs N] [--seconds S] [--bare BARE_SDL] KARVUN ASSETS_DIR
set -euo pipefail
runs=3
seconds=10
bare=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --runs) runs=$2; shift 2 ;;
        --seconds) seconds=$2; shift 2 ;;
        --bare) bare=$(realpath "$2"); shift 2 ;;
        *) break ;;
    esac
done
[[ $# -eq 2 ]] || { echo "usage: $0 [--runs N] [--seconds S] [--bare BARE_SDL] KARVUN ASSETS_DIR" >&2; exit 2; }
karvun=$(realpath "$1")
assets=$(realpath "$2")
source "$(dirname "$0")/../tests/windowed/windowed_common.sh"
make_game_dir "$assets"
cd "$work/game"

# The percentiles of the intervals of frame log $1 after its first 60 frames, in milliseconds.
percentiles() {
    awk 'NR > 60 { print $1 - last } { last = $1 }' "$1" | sort -n | awk '{ v[NR] = $1 } END {
        printf "%8.3f %8.3f %8.3f %8.3f %8.3f %6d", v[int((NR + 1) / 2)] / 1000, v[int(NR * 0.9 + 0.5)] / 1000,
            v[int(NR * 0.99 + 0.5)] / 1000, v[int(NR * 0.999 + 0.5)] / 1000, v[NR] / 1000, NR }'
}

# ticks_after SECONDS ENV... PROGRAM: runs the program in a fresh private X server for the seconds after its
# window appears; the processor ticks it took go to $ticks (utime and stime, the 14th and 15th fields of
# /proc/PID/stat; the name in parentheses counts as one).
ticks_after() {
    local seconds=$1
    shift
    start_xvfb
    rm -f "$work/frames.log"
    start_group env SDL_AUDIODRIVER=dummy KARVUN_FRAME_LOG="$work/frames.log" "$@" >/dev/null
    pid=$started
    wait_for_window "$pid"
    sleep "$seconds"
    ticks=$(awk '{ sub(/.*\) /, ""); print $12 + $13 }' "/proc/$pid/stat")
    kill -TERM "$pid"
    wait_for_exit "$pid" 5
    kill -TERM -- "-$xvfb_pid" 2>/dev/null || true
}

echo "$(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg); $runs runs of $seconds s at the title"
columns=(run median p90 p99 p99.9 longest frames ticks)
[[ -z "$bare" ]] || columns+=(bare share)
printf '%-4s %8s %8s %8s %8s %8s %6s %6s %6s %6s\n' "${columns[@]}"
for run in $(seq "$runs"); do
    ticks_after "$seconds" "$karvun"
    game_ticks=$ticks
    line="$(printf '%-4s %s %6d' "$run" "$(percentiles "$work/frames.log")" "$game_ticks")"
    if [[ -n "$bare" ]]; then
        ticks_after "$seconds" SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 "$bare"
        line="$line $(awk -v g="$game_ticks" -v b="$ticks" 'BEGIN { printf "%6d %6.2f", b, (b > 0 ? g / b : 0) }')"
    fi
    echo "$line" | tee -a "$work/runs.txt"
done
awk '{ for (i = 2; i <= NF; i++) col[i, NR] = $i; width = NF } END {
    printf "%-4s", "med"
    for (i = 2; i <= width; i++) {
        n = 0
        for (r = 1; r <= NR; r++) v[++n] = col[i, r]
        for (a = 1; a <= n; a++) for (b = a + 1; b <= n; b++) if (v[b] < v[a]) { t = v[a]; v[a] = v[b]; v[b] = t }
        printf(i < 7 ? " %8.3f" : i == 10 ? " %6.2f" : " %6d", v[int((n + 1) / 2)])
    }
    print "" }' "$work/runs.txt"
