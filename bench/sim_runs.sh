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

# random_chord_keys SEED DOWN SIDE SPACE prints a key script of `frames` frames (the caller's variable): chords
# of 1 to 30 frames, each holding Down, Left, Right and Space with the given chances (Left and Right alike). A
# fixed seed, so every run plays the same games.
random_chord_keys() {
    awk -v frames="$frames" -v seed="$1" -v down="$2" -v side="$3" -v space="$4" 'BEGIN {
        srand(seed)
        for (done = 0; done < frames; done += n) {
            n = 1 + int(rand() * 30)
            line = n
            if (rand() < down) line = line " 208"
            if (rand() < side) line = line " 203"
            if (rand() < side) line = line " 205"
            if (rand() < space) line = line " 57"
            print line
        }
    }'
}
