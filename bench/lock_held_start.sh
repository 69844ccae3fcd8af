#!/usr/bin/env bash
# The windowed game's start and end under Xvfb while another program holds the ranking file's lock for the
# whole run (as a copy stopped with Ctrl-Z in the middle of a save would): the time from launch to the first
# presented frame, and from SIGTERM (sent once 60 frames were shown) to the exit, median of N runs of each
# KARVUN given (for example one built from an older commit beside the new one). Builds nothing.
# Usage: bench/lock_held_start.sh [--runs N] BARE_SDL KARVUN [KARVUN...]
#   BARE_SDL    bench/bare_sdl, for its --clock (the frame log's clock)
set -euo pipefail
export KARVUN_FIRST_HELP=off  # a scripted run: no help opening by itself on a first start
runs=5
if [[ "${1:-}" = --runs ]]; then runs=$2; shift 2; fi
[[ $# -ge 2 ]] || { echo "usage: $0 [--runs N] BARE_SDL KARVUN [KARVUN...]" >&2; exit 2; }
command -v flock >/dev/null || { echo "$0: flock (util-linux) is needed to hold the lock" >&2; exit 2; }
bare=$(realpath "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/bench_common.sh"
bench_workspace lock-start
bash "$here/../tests/bad_assets/make_assets.sh" "$work" >/dev/null

start_xvfb "$work/display"
DISPLAY=":$(wait_for_display "$work/display")"
export DISPLAY SDL_AUDIODRIVER=dummy

# One run of $1: prints "MS_TO_FIRST_FRAME MS_FROM_TERM_TO_EXIT" and keeps its stderr in $work/last.err.
one_run() {
    local game holder t0 first term ended _
    rm -f "$work/frames.log" "$work/Karvun.dat"
    # The holder is the sleeping process itself, holding the lock on its descriptor 9.
    (exec 9>"$work/.Karvun.dat.lock" && flock -x 9 && exec sleep 600) >/dev/null 2>&1 &
    holder=$!
    pids+=("$holder")
    for _ in $(seq 200); do [[ -e "$work/.Karvun.dat.lock" ]] && break; sleep 0.01; done
    t0=$("$bare" --clock)
    (cd "$work" && exec env KARVUN_FRAME_LOG="$work/frames.log" "$1" >/dev/null 2>"$work/last.err") &
    game=$!
    for _ in $(seq 1000); do [[ -s "$work/frames.log" ]] && break; sleep 0.01; done
    IFS= read -r first <"$work/frames.log" || { cat "$work/last.err" >&2; exit 1; }
    for _ in $(seq 1000); do [[ $(wc -l <"$work/frames.log") -ge 60 ]] && break; sleep 0.01; done
    term=$("$bare" --clock)
    kill -TERM "$game"
    wait "$game" || true
    ended=$("$bare" --clock)
    kill "$holder"
    wait "$holder" 2>/dev/null || true
    echo "$(((first - t0) / 1000)) $(((ended - term) / 1000))"
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

for program in "$@"; do
    program=$(realpath "$program")
    : >"$work/times"
    for _ in $(seq "$runs"); do one_run "$program" >>"$work/times"; done
    echo "$program: with the ranking's lock held elsewhere, median of $runs runs:" \
         "first frame after $(cut -d' ' -f1 "$work/times" | median) ms," \
         "exit $(cut -d' ' -f2 "$work/times" | median) ms after SIGTERM" \
         "(each run: $(tr '\n' ';' <"$work/times"))"
    echo "  its stderr (last run): $(tr '\n' '|' <"$work/last.err")"
done
