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
source "$here/sim_runs.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-real-play.XXXXXX")
trap 'rm -rf "$work"' EXIT
bash "$here/../tests/bad_assets/make_assets.sh" "$work" >/dev/null
cd "$work"

# Seed 3 with 90 % of the discs steered: about 175 games in 2,000,000 frames, both pace events many times.
echo "script: $("$soak" --seed 3 --steer 90 --frames "$frames" --write-keys "$work/keys.txt")"
echo "script: $(wc -l <"$work/keys.txt") lines"

timed_sim_runs "$sim" "$frames" "$runs" "$work/keys.txt"
