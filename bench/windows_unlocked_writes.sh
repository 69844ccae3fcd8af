#!/usr/bin/env bash
# Windows saves under load, under Wine: trials of 8 copies each writing one file 100 times without the lock
# (as files other than the ranking are written), first beside as many processor hogs as Windows reports
# processors, then beside 4 readers that read the file without the lock (as a replay's start reads the
# ranking). Each trial prints how many writes and reads failed; the last line sums them up. With --cores
# CPUS every Wine process runs on those processors only (taskset), so that the hogs take them from the
# writers. Builds nothing: the Windows build's profile_crosscheck.exe.
# Usage: bench/windows_unlocked_writes.sh [--trials N] [--cores CPUS] PROFILE_CROSSCHECK_EXE
#   PROFILE_CROSSCHECK_EXE  build/windows/tests/windows/profile_crosscheck.exe
set -euo pipefail
trials=10
cores=""
while [[ $# -gt 1 ]]; do
    case $1 in
        --trials) trials=$2; shift 2 ;;
        --cores) cores=$2; shift 2 ;;
        *) break ;;
    esac
done
[[ $# -eq 1 ]] || { echo "usage: $0 [--trials N] [--cores CPUS] PROFILE_CROSSCHECK_EXE" >&2; exit 2; }
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
pin=()
[[ -z "$cores" ]] || pin=(taskset -c "$cores")

# The Windows test stage's own Wine: a private prefix, one server for the whole run, stopped at the exit.
# The copies the test starts inherit its processors.
source "$here/../tests/windows/wine_stage.sh"
run_dir=$(mktemp -d "$wine_stage_dir/run.XXXXXX")
cd "$run_dir"

echo "$(nproc) CPUs${cores:+, Wine pinned to CPUs $cores}, load average $(cut -d' ' -f1-3 /proc/loadavg); $trials trials"
start=$(date +%s)
status=0
"${pin[@]}" wine "$exe" --unlocked-trials "$trials" >"$run_dir/trials.log" 2>&1 || status=$?
tr -d '\r' <"$run_dir/trials.log" | grep -E '^note UnlockedWrites|trials failed' || true
summary=$(tr -d '\r' <"$run_dir/trials.log" | awk '
    /^note UnlockedWrites/ {
        kind = ($0 ~ / 0 readers/) ? "under the hogs" : "with 4 readers"
        runs[kind]++; writes[kind] += $(NF - 5); reads[kind] += $(NF - 2)
    }
    END { for (k in runs) printf "%s: %d trials, %d of %d writes failed, %d reads failed\n", k, runs[k], writes[k], runs[k] * 800, reads[k] }')
echo "$summary"
echo "$(($(date +%s) - start)) s under Wine, exit status $status"
exit $status
