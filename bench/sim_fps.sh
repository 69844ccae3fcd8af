#!/usr/bin/env bash
# The simulator's speed: frames per second and peak memory of karvun-sim running a million frames of random
# play (no trace), five runs, medians. Builds nothing.
# Usage: bench/sim_fps.sh KARVUN-SIM [frames, default 1000000] [runs, default 5]
set -euo pipefail
[[ $# -ge 1 ]] || { echo "usage: $0 KARVUN-SIM [frames] [runs]" >&2; exit 2; }
sim=$(realpath "$1")
frames=${2:-1000000}
runs=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-fps.XXXXXX")
trap 'rm -rf "$work"' EXIT
bash "$here/../tests/bad_assets/make_assets.sh" "$work"

# Random chords of Down, Left, Right and Space, 1 to 30 frames each, covering every frame of the run (a frame
# past the script's end holds no key). The same seed every time, so every run plays the same games.
awk -v frames="$frames" 'BEGIN {
    srand(1)
    for (done = 0; done < frames; done += n) {
        n = 1 + int(rand() * 30)
        line = n
        if (rand() < 0.75) line = line " 208"
        if (rand() < 0.3) line = line " 203"
        if (rand() < 0.3) line = line " 205"
        if (rand() < 0.2) line = line " 57"
        print line
    }
}' >"$work/keys.txt"

cd "$work"
results=()
for ((i = 1; i <= runs; ++i)); do
    rm -f Karvun.dat
    /usr/bin/time -f '%e %U %S %M' -o "$work/time.txt" "$sim" --frames "$frames" --keys "$work/keys.txt" \
        >"$work/out.txt"
    read -r elapsed user sys rss <"$work/time.txt"
    results+=("$elapsed $user $sys $rss")
    echo "run $i: $elapsed s elapsed, $user s user, $sys s system, peak RSS $rss KB; $(tail -n 1 "$work/out.txt")"
done

# Medians of each column.
printf '%s\n' "${results[@]}" | awk -v frames="$frames" '
    { e[NR] = $1; c[NR] = $2 + $3; m[NR] = $4 }
    function median(a, n,    i, j, t) {
        for (i = 1; i <= n; ++i) for (j = i + 1; j <= n; ++j) if (a[j] < a[i]) { t = a[i]; a[i] = a[j]; a[j] = t }
        return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
    }
    END {
        me = median(e, NR); mc = median(c, NR); mm = median(m, NR)
        printf "median of %d runs of %d frames: %.0f frames/s elapsed (%.3f s), %.0f frames/s of CPU time, peak RSS %d KB\n",
            NR, frames, frames / me, me, frames / (mc > 0 ? mc : 0.001), mm
    }'
