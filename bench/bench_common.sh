# Shared by the windowed benchmarks; sourced, not run.

# bench_workspace NAME: a throwaway folder in $work, and $pids, the processes to stop at the exit (a benchmark
# cut short by Ctrl-C leaves no X server or game behind).
bench_workspace() {
    work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-$1.XXXXXX")
    pids=()
    trap bench_cleanup EXIT
}
bench_cleanup() {
    local p
    for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf "$work"
}

# start_xvfb FILE: a private X server in the background, which writes its display number into FILE once it is
# ready; its pid in $xvfb_pid (and in $pids).
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$1" >/dev/null 2>&1 &
    xvfb_pid=$!
    pids+=("$xvfb_pid")
}

# wait_for_display FILE: waits (up to 10 s) for start_xvfb's display number and prints it.
wait_for_display() {
    local _
    for _ in $(seq 500); do [[ -s "$1" ]] && break; sleep 0.02; done
    [[ -s "$1" ]] || { echo "Xvfb did not start" >&2; exit 1; }
    cat "$1"
}
