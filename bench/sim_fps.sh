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
source "$here/sim_runs.sh"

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
timed_sim_runs "$sim" "$frames" "$runs" "$work/keys.txt"
