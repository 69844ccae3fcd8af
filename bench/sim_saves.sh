#!/usr/bin/env bash
# The simulator where the saves weigh most: random play that starts a new game as soon as one ends (about
# every 1,800 frames), 2,000,000 frames, no trace. Reports the timed runs and their medians, then one more run
# under strace that counts the saves that reached the disk (a rename onto Karvun.dat or a write into it) and
# the fsync calls, and the system calls per save (strace -c of the whole run less a run of one frame, over the
# games started, counted in the trace). Builds nothing.
# Usage: bench/sim_saves.sh KARVUN-SIM [frames, default 2000000] [runs, default 5]
set -euo pipefail
[[ $# -ge 1 ]] || { echo "usage: $0 KARVUN-SIM [frames] [runs]" >&2; exit 2; }
sim=$(realpath "$1")
frames=${2:-2000000}
runs=${3:-5}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/sim_runs.sh"
command -v strace >/dev/null || { echo "$0: strace is needed to count the saves (apt-get install strace)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-saves.XXXXXX")
trap 'rm -rf "$work"' EXIT
bash "$here/../tests/bad_assets/make_assets.sh" "$work" >/dev/null

# Chords of Down, Left and Right, 1 to 30 frames each, with Space held now and then so that the title never
# waits long. The same seed every time, so every run plays the same games.
random_chord_keys 7 0.5 0.35 0.1 >"$work/keys.txt"

cd "$work"
timed_sim_runs "$sim" "$frames" "$runs" "$work/keys.txt"

# The count: every save that changed the file renames a temporary onto it (or, where it cannot, writes it in
# place); a save that changed nothing does neither.
rm -f Karvun.dat
strace -f -qq -e trace=rename,renameat,renameat2,openat,fsync,fdatasync -o strace.txt \
    "$sim" --frames "$frames" --keys keys.txt >/dev/null
awk '
    /rename/ && /Karvun\.dat.tmp-/ { renames++ }
    /openat/ && /"[^"]*Karvun\.dat"/ && /O_WRONLY|O_RDWR/ { inplace++ }
    /fsync|fdatasync/ { fsyncs++ }
    END { printf "saves that reached the disk: %d (%d renamed into place, %d written in place), %d fsync calls\n",
                 renames + inplace, renames, inplace, fsyncs }' strace.txt

# System calls per save: each game started saves once (the start's and the end's save are in both runs).
count_calls() {  # $1: frames; prints the run's total count of system calls, and keeps the table in calls-$1.txt
    rm -f Karvun.dat
    strace -f -c -o "calls-$1.txt" "$sim" --frames "$1" --keys keys.txt >/dev/null
    awk '$NF == "total" { print $(NF - 2) ~ /^[0-9]+$/ ? $(NF - 2) : $(NF - 1) }' "calls-$1.txt"
}
all=$(count_calls "$frames")
base=$(count_calls 1)
rm -f Karvun.dat
games=$("$sim" --frames "$frames" --keys keys.txt --trace | awk '$2 == 1 && last == 0 { n++ } { last = $2 } END { print n + 0 }')
awk -v all="$all" -v base="$base" -v games="$games" 'BEGIN {
    printf "system calls: %d in the run, %d in a run of one frame; %d games started: %.1f system calls per save\n",
           all, base, games, (games > 0 ? (all - base) / games : 0) }'
echo "the run's system calls (strace -c):"
awk 'NR > 2 && $1 !~ /^-/ && $NF != "total" && shown++ < 12 { printf "  %-12s %8s calls %6s errors\n", $NF, $4, ($5 ~ /^[0-9]+$/ ? $5 : 0) }' "calls-$frames.txt"
