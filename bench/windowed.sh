#!/usr/bin/env bash
# The windowed game against a bare SDL program drawing the same 281 sprites: both run side by side, each in
# its own Xvfb with SDL's software renderer and no sound device, for N seconds. Reports frames per second,
# CPU time per frame of the program and of its X server (after one second of warm-up), the time from launch
# to the first presented frame, and peak memory. Builds nothing.
# Usage: bench/windowed.sh [--seconds N] [--assets DIR] [--gl-window | --defaults] KARVUN BARE_SDL
#   --assets DIR  a directory with Bild/ and Ton/ (default: throwaway files, flat grey atlases)
#   --gl-window   let SDL show the software renderer's picture through OpenGL (Mesa's llvmpipe under Xvfb),
#                 its default on X11; without it the picture goes to the X server as an image, all on the CPU
#                 of the program's one thread
#   --defaults    karvun as a player starts it, with no SDL variable set: it chooses its renderer itself;
#                 bare_sdl on the cheapest path (software renderer, picture sent as an X image)
set -euo pipefail
# A scripted run: no help opening by itself on a first start.
export KARVUN_FIRST_HELP=off
seconds=10
assets=""
window_gl=0
defaults=0
while [[ $# -gt 0 ]]; do
    case "$1" in
        --seconds) seconds=$2; shift 2 ;;
        --assets) assets=$(realpath "$2"); shift 2 ;;
        --gl-window) window_gl=1; shift ;;
        --defaults) defaults=1; shift ;;
        *) break ;;
    esac
done
[[ $# -eq 2 ]] || { echo "usage: $0 [--seconds N] [--assets DIR] [--gl-window] KARVUN BARE_SDL" >&2; exit 2; }
karvun=$(realpath "$1")
bare=$(realpath "$2")
here=$(cd "$(dirname "$0")" && pwd)
tick=$(getconf CLK_TCK)

source "$here/bench_common.sh"
bench_workspace windowed

# CPU time of a process so far, in clock ticks (user + system; the fields after the command's name).
cpu_ticks() { sed 's/^.*) //' "/proc/$1/stat" | awk '{ print $12 + $13 }'; }
frames_in() { [[ -f "$1" ]] && wc -l <"$1" || echo 0; }

names=(karvun bare_sdl)
programs=("$karvun" "$bare")
declare -A pid xpid t0 cpu1 xcpu1 f1
for name in "${names[@]}"; do
    mkdir -p "$work/$name"
    if [[ -n "$assets" ]]; then
        cp -r "$assets/Bild" "$assets/Ton" "$work/$name/"
    else
        bash "$here/../tests/bad_assets/make_assets.sh" "$work/$name"
    fi
    # A private X server; it writes its display number once it is ready.
    start_xvfb "$work/$name.display"
    xpid[$name]=$xvfb_pid
done
for name in "${names[@]}"; do wait_for_display "$work/$name.display" >/dev/null; done

for i in 0 1; do
    name=${names[$i]}
    t0[$name]=$("$bare" --clock)
    renderer=(SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION="$window_gl")
    verbose=()
    if [[ $defaults -eq 1 && $name == karvun ]]; then renderer=(); verbose=(KARVUN_VERBOSE=1); fi
    (cd "$work/$name" && exec env DISPLAY=":$(cat "$work/$name.display")" "${renderer[@]}" "${verbose[@]}" \
        SDL_AUDIODRIVER=dummy KARVUN_FRAME_LOG="$work/$name.frames" "${programs[$i]}" \
        >"$work/$name.out" 2>"$work/$name.err") &
    pid[$name]=$!
    pids+=("$!")
done

# The game plays: Space and Down held on its display (it reads the whole X keyboard), so games start, fill
# the board in column 4, end and start again. Without xdotool it stays in the title, drawing fewer sprites.
playing="in the title"
if command -v xdotool >/dev/null; then
    sleep 0.3
    DISPLAY=":$(cat "$work/karvun.display")" xdotool keydown space Down && playing="playing"
fi
sleep 1
for name in "${names[@]}"; do
    kill -0 "${pid[$name]}" 2>/dev/null || { echo "$name ended early:" >&2; cat "$work/$name.err" >&2; exit 1; }
    cpu1[$name]=$(cpu_ticks "${pid[$name]}")
    xcpu1[$name]=$(cpu_ticks "${xpid[$name]}")
    f1[$name]=$(frames_in "$work/$name.frames")
done
sleep "$((seconds - 1))"

if [[ $defaults -eq 1 ]]; then
    echo "$(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg), ${seconds} s each, side by side," \
        "karvun at its defaults ($(grep -m1 picture "$work/karvun.err" | sed 's/^karvun: //')), bare_sdl on the" \
        "software renderer shown as an X image, karvun $playing"
else
    echo "$(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg), ${seconds} s each, side by side," \
        "software renderer, window by $([[ $window_gl -eq 1 ]] && echo OpenGL || echo X image), karvun $playing"
fi
printf '%-9s %9s %14s %14s %13s %13s\n' program frames/s "CPU ms/frame" "X ms/frame" "first frame" "peak RSS"
for name in "${names[@]}"; do
    p=${pid[$name]}
    cpu2=$(cpu_ticks "$p")
    xcpu2=$(cpu_ticks "${xpid[$name]}")
    f2=$(frames_in "$work/$name.frames")
    rss=$(awk '/^VmHWM/ { print $2 }' "/proc/$p/status")
    first=$(head -n 1 "$work/$name.frames")
    awk -v name="$name" -v c1="${cpu1[$name]}" -v c2="$cpu2" -v x1="${xcpu1[$name]}" -v x2="$xcpu2" \
        -v f1="${f1[$name]}" -v f2="$f2" -v t0="${t0[$name]}" -v first="$first" -v rss="$rss" \
        -v tick="$tick" -v secs="$seconds" 'BEGIN {
        n = f2 - f1
        if (n < 1) n = 1
        printf "%-9s %9.1f %14.3f %14.3f %10.1f ms %10d KB\n", name, n / (secs - 1),
            (c2 - c1) * 1000 / tick / n, (x2 - x1) * 1000 / tick / n, (first - t0) / 1000, rss
    }'
done
for name in "${names[@]}"; do kill -TERM "${pid[$name]}" 2>/dev/null || true; done
