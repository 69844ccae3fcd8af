#!/usr/bin/env bash
# The windowed game's start under Xvfb at its defaults against SDL's software path set by hand: the time from
# launch to the first presented frame and the resident memory 3 s after launch, median of N runs of each,
# the runs of the programs taking turns. Every further KARVUN (for example one built from an older commit)
# is measured at its defaults beside them. Builds nothing.
# Usage: bench/window_start.sh [--runs N] [--assets DIR] BARE_SDL KARVUN [KARVUN...]
#   BARE_SDL    bench/bare_sdl, for its --clock (the frame log's clock)
#   --assets    a directory with Bild/ and Ton/ (default: throwaway files)
set -euo pipefail
# A scripted run: no help opening by itself on a first start.
export KARVUN_FIRST_HELP=off
runs=5
assets=""
while [[ $# -gt 0 ]]; do
    case "$1" in
        --runs) runs=$2; shift 2 ;;
        --assets) assets=$(realpath "$2"); shift 2 ;;
        *) break ;;
    esac
done
[[ $# -ge 2 ]] || { echo "usage: $0 [--runs N] [--assets DIR] BARE_SDL KARVUN [KARVUN...]" >&2; exit 2; }
bare=$(realpath "$1")
shift
here=$(cd "$(dirname "$0")" && pwd)
source "$here/bench_common.sh"
bench_workspace start
if [[ -n "$assets" ]]; then
    cp -r "$assets/Bild" "$assets/Ton" "$work/"
else
    bash "$here/../tests/bad_assets/make_assets.sh" "$work"
fi
rm -f "$work/Karvun.dat"

# The configurations: a label, the executable, the environment.
labels=("defaults" "software")
programs=("$(realpath "$1")" "$(realpath "$1")")
envs=("" "SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0")
shift
n=1
for other in "$@"; do
    labels+=("defaults#$n")
    programs+=("$(realpath "$other")")
    envs+=("")
    n=$((n + 1))
done

# One start: prints "MS_TO_FIRST_FRAME RSS_KB" for configuration $1.
one_start() {
    local i=$1 display xvfb game t0 first rss _
    start_xvfb "$work/display"
    xvfb=$xvfb_pid
    display=$(wait_for_display "$work/display")
    rm -f "$work/frames.log" "$work/display"
    t0=$("$bare" --clock)
    # shellcheck disable=SC2086
    (cd "$work" && exec env DISPLAY=":$display" ${envs[$i]} SDL_AUDIODRIVER=dummy KARVUN_VERBOSE=1 \
        KARVUN_FRAME_LOG="$work/frames.log" "${programs[$i]}" 2>"$work/${labels[$i]}.err") &
    game=$!
    pids+=("$game")
    for _ in $(seq 300); do [[ -s "$work/frames.log" ]] && break; sleep 0.01; done
    IFS= read -r first <"$work/frames.log" || { cat "$work/${labels[$i]}.err" >&2; exit 1; }
    sleep "$(awk -v t0="$t0" -v now="$("$bare" --clock)" 'BEGIN { s = 3 - (now - t0) / 1e6; print (s > 0 ? s : 0) }')"
    rss=$(awk '/^VmRSS/ { print $2 }' "/proc/$game/status")
    kill -TERM "$game"
    wait "$game" || true
    kill -TERM "$xvfb"
    wait "$xvfb" || true
    echo "$(((first - t0) / 1000)) $rss"
}

for round in $(seq "$runs"); do
    for i in "${!labels[@]}"; do
        one_start "$i" >>"$work/${labels[$i]}.results"
    done
done
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
echo "$(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg); median of $runs starts each, taking turns"
printf '%-11s %14s %12s  %s\n' start "first frame" "RSS at 3 s" "renderer (--verbose)"
for i in "${!labels[@]}"; do
    ms=$(cut -d' ' -f1 "$work/${labels[$i]}.results" | median)
    kb=$(cut -d' ' -f2 "$work/${labels[$i]}.results" | median)
    said=$(sed -n 's/^karvun: picture through //p' "$work/${labels[$i]}.err")
    printf '%-11s %11d ms %9d KB  %s\n' "${labels[$i]}" "$ms" "$kb" "${said:-(not said)}"
done
