#!/usr/bin/env bash
# The game's window destroyed by another X client while the pause, the help or the options are up, many
# times over, with a window manager and without one (tests/windowed/destroyed_window.sh does each run and
# checks it: status 0, the line on stderr, the ranking equal to the simulator's replay of the game's
# recording, the volume change in the settings): how many hung or lost something, and the time from the
# destroy to the exit (median, slowest) per screen. Builds nothing.
# Usage: bench/destroyed_window_runs.sh [--runs N] KARVUN KARVUN_SIM HANG_MODULE ASSETS_DIR [bare|wm ...]
#   HANG_MODULE  build/<preset>/tests/windowed/libhang-teardown.so
set -euo pipefail
runs=50
if [[ "${1:-}" = --runs ]]; then runs=$2; shift 2; fi
[[ $# -ge 4 ]] || { echo "usage: $0 [--runs N] KARVUN KARVUN_SIM HANG_MODULE ASSETS_DIR [bare|wm ...]" >&2; exit 2; }
karvun=$1 sim=$2 hang=$3 assets=$4
shift 4
modes=("$@")
[[ ${#modes[@]} -gt 0 ]] || modes=(bare wm)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/bench_common.sh"
bench_workspace destroyed-runs
out=$work

median() { sort -n | awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : int((v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

echo "$(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg); $runs runs of each screen per mode"
printf '%-5s %-8s %5s %7s %6s %10s %10s\n' mode screen runs passed hung 'median ms' 'slowest ms'
status=0
for mode in "${modes[@]}"; do
    bash "$here/../tests/windowed/destroyed_window.sh" "$karvun" "$sim" "$hang" "$assets" "$mode" "$runs" \
        >"$out/$mode.log" 2>&1 || status=1
    for screen in pause help options; do
        lines=$(grep -E "^(ok|FAIL) +$mode $screen:" "$out/$mode.log" || true)
        total=$(grep -c . <<<"$lines" || true)
        passed=$(grep -c '^ok' <<<"$lines" || true)
        hung=$(grep -c 'hung' <<<"$lines" || true)
        med=$(sed -n 's/.*ended \([0-9]*\) ms after the destroy$/\1/p' <<<"$lines" | median)
        slow=$(sed -n 's/.*ended \([0-9]*\) ms after the destroy$/\1/p' <<<"$lines" | sort -n | tail -n1)
        printf '%-5s %-8s %5s %7s %6s %10s %10s\n' "$mode" "$screen" "$total" "$passed" "$hung" "$med" "${slow:--}"
    done
    grep -E '^(FAIL|ok +[a-z]+ blocked)' "$out/$mode.log" | sed 's/^/  /' || true
    tail -n1 "$out/$mode.log" | sed 's/^/  /'
done
exit $status
