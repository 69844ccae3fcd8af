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
random_chord_keys 1 0.75 0.3 0.2 >"$work/keys.txt"

cd "$work"
timed_sim_runs "$sim" "$frames" "$runs" "$work/keys.txt"
