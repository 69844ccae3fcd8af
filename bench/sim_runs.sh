# Shared by the simulator benchmarks; sourced, not run. timed_sim_runs SIM FRAMES RUNS KEYS runs
# `SIM --frames FRAMES --keys KEYS` (no trace) RUNS times in the current directory under /usr/bin/time, a line
# a run, then the medians of elapsed time, CPU time and peak memory.
timed_sim_runs() {
    local sim=$1 frames=$2 runs=$3 keys=$4 i elapsed user sys rss results=()
    for ((i = 1; i <= runs; ++i)); do
        rm -f Karvun.dat
        /usr/bin/time -f '%e %U %S %M' -o time.txt "$sim" --frames "$frames" --keys "$keys" >out.txt
        read -r elapsed user sys rss <time.txt
        results+=("$elapsed $user $sys $rss")
        echo "run $i: $elapsed s elapsed, $user s user, $sys s system, peak RSS $rss KB; $(tail -n 1 out.txt)"
    done
    printf '%s\n' "${results[@]}" | awk -v frames="$frames" '
        { e[NR] = $1; c[NR] = $2 + $3; m[NR] = $4 }
        function median(a, n,    i, j, t) {
            for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
            return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
        }
        END {
            me = median(e, NR); mc = median(c, NR); mm = median(m, NR)
            printf "median of %d runs of %d frames: %.0f frames/s elapsed (%.3f s), %.0f frames/s of CPU time, peak RSS %d KB\n",
                NR, frames, frames / (me > 0 ? me : 0.001), me, frames / (mc > 0 ? mc : 0.001), mm
        }'
}
