#!/usr/bin/env bash
# The soak's keys, written as a key script, replayed by karvun-sim: the same games whether or not anything
# watches the picture. The soak counts every sprite, the plain simulator draws nothing at all and the traced one
# records every call; all three must end with the same ranking file, and both simulator runs with the same
# last line.
# Usage: replay_check.sh KARVUN-SOAK KARVUN-SIM FRAMES
set -euo pipefail
soak=$(realpath "$1")
sim=$(realpath "$2")
frames=$3
scratch=$(mktemp -d "${TMPDIR:-/tmp}/karvun-replay.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
bash "$(dirname "$0")/../bad_assets/make_assets.sh" "$scratch" >/dev/null
cd "$scratch"

summary=$("$soak" --seed 3 --steer 90 --frames "$frames" --write-keys keys.txt)
echo "$summary"
mv Karvun.dat soak.dat
# The script must play real games, or the comparison shows little.
[[ $summary =~ ([0-9]+)\ games,\ ([0-9]+)\ landings,\ pace\ events\ ([0-9]+)\ at\ 60 ]] || { echo "no summary"; exit 1; }
(( BASH_REMATCH[1] >= 2 && BASH_REMATCH[2] >= 500 && BASH_REMATCH[3] >= 1 )) || { echo "too little play"; exit 1; }

plain=$("$sim" --frames "$frames" --keys keys.txt)
mv Karvun.dat plain.dat
traced=$("$sim" --frames "$frames" --keys keys.txt --trace --sprites | tail -n 1)
mv Karvun.dat traced.dat
echo "plain:  $plain"
echo "traced: $traced"
[[ "$plain" == "$traced" ]] || { echo "the last lines differ"; exit 1; }
cmp soak.dat plain.dat && cmp plain.dat traced.dat
