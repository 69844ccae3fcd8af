#!/usr/bin/env bash
# The columns a tap of an arrow moves the falling disc, by how long it was held, with "every tap counts" off
# and on: on the headless back end (taps of 1 to 20 frames at each of the six phases of the disc's sideways
# step, from the tap test) and in the windowed game under a virtual X server (one tap of each length asked,
# per run, as xdotool makes them; the frames held are those the recording shows). For each length held: how
# many taps moved 0, 1, 2, ... columns.
# Usage: bench/tap_table.sh [--windowed-runs N] BUILD_DIR   (a debug or release build with its tests)
set -euo pipefail
runs=3
if [ "${1:-}" = "--windowed-runs" ]; then
    runs=$2
    shift 2
fi
build=$(realpath "${1:?usage: bench/tap_table.sh [--windowed-runs N] BUILD_DIR}")
repo=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Lines "on|off FRAMES COLUMNS", one a tap, to a table: a row per length, the taps counted by columns moved.
table() {
    awk -v title="$1" '
        { taps[$1] = taps[$1] + 1; n[$1 " " $2] = n[$1 " " $2] + 1; if ($2 > most) most = $2; if ($1 > longest) longest = $1 }
        END {
            printf "%s\n%-12s", title, "frames held"
            for (c = 0; c <= most; c++) printf " | %d col", c
            printf "\n"
            for (f = 1; f <= longest; f++) {
                if (!(f in taps)) continue
                printf "%-12s", f
                for (c = 0; c <= most; c++) printf " | %5s", (f " " c in n) ? n[f " " c] : "."
                printf "\n"
            }
        }'
}

echo "$(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
# Headless: the tap test prints "FRAMES: C0 C1 C2 C3 C4 C5", the columns moved at each phase.
"$build/tests/modern/modern_tap_tests" --gtest_filter='Taps.WithTheAssist*:Taps.Without*' >"$work/headless.txt"
for assist in on off; do
    awk -v want="every tap counts: $assist" '
        /^every tap counts:/ { mine = ($0 == want); next }
        mine && /^ *[0-9]+:/ { sub(":", "", $1); for (i = 2; i <= NF; i++) print $1, $i }
    ' "$work/headless.txt" | table "headless, every tap counts $assist (6 taps per length)"
    echo
done

# Windowed: each run of the windowed tap test prints "ASKED | HELD_OFF COLUMNS_OFF | COLUMNS_ON"; with the
# assist on, the recording shows the tap as the rules saw it, so the length is the one asked, which the
# assist-off run shows reaching the game a few frames longer.
for run in $(seq "$runs"); do
    bash "$repo/tests/windowed/taps.sh" "$build/programs/karvun" "$build/programs/karvun-sim" "$repo/assets" \
        >"$work/windowed$run.txt" || { cat "$work/windowed$run.txt"; exit 1; }
    awk -F'|' 'NF == 3 && $1 ~ /[0-9]/ { split($2, off, " ")
                if (off[1] != "-") print "off", off[1], off[2]; if ($3 !~ /-/) print "on", $1 + 0, $3 + 0 }' \
        "$work/windowed$run.txt" >>"$work/windowed.txt"
done
grep '^off' "$work/windowed.txt" | cut -d' ' -f2- |
    table "windowed, every tap counts off ($runs runs; frames held as the recording shows them)"
echo
grep '^on' "$work/windowed.txt" | cut -d' ' -f2- |
    table "windowed, every tap counts on ($runs runs; frames as asked of xdotool)"
