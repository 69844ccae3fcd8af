#!/usr/bin/env bash
# The simulator's speed on real games: karvun-soak plays steered games (restarts, landings, row clears,
# specials, pace events at 60 and 110) and writes its keys as a script; karvun-sim replays that script without a
# trace, five runs, medians. Builds nothing.
# Usage: bench/sim_real_play.sh KARVUN-SIM KARVUN-SOAK [frames, default 2000000] [runs, default 5]
set -euo pipefail
[[ $# -ge 2 ]] || { echo "usage: $0 KARVUN-SIM KARVUN-SOAK [frames] [runs]" >&2; exit 2; }
sim=$(realpath "$1")
soak=$(realpath "$2")
frames=${3:-2000000}
runs=${4:-5}
here=$(cd "$(dirname "$0")" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-real-play.XXXXXX")
trap 'rm -rf "$work"' EXIT
bash "$here/../tests/bad_assets/make_assets.sh" "$work" >/dev/null
cd "$work"

# Seed 3 with 90 % of the discs steered: about 175 games in 2,000,000 frames, both pace events many times.
echo "script: $("$soak" --seed 3 --steer 90 --frames "$frames" --write-keys "$work/keys.txt")"
echo "script: $(wc -l <"$work/keys.txt") lines"

results=()
for ((i = 1; i <= runs; ++i)); do
    rm -f Karvun.dat
    /usr/bin/time -f '%e %U %S %M' -o "$work/time.txt" "$sim" --frames "$frames" --keys "$work/keys.txt" \
        >"$work/out.txt"
    read -r elapsed user sys rss <"$work/time.txt"
    results+=("$elapsed $user $sys $rss")
    echo "run $i: $elapsed s elapsed, $user s user, $sys s system, peak RSS $rss KB; $(tail -n 1 "$work/out.txt")"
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
