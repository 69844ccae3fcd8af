#!/usr/bin/env bash
# Builds the libFuzzer targets (the fuzz preset: clang) and runs them side by side for a bounded time; on a
# failure prints the input that caused it and exits non-zero.
# Usage: tools/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
case "$seconds" in '' | *[!0-9]*) echo "usage: $0 [seconds per target]" >&2; exit 2 ;; esac

build=build/fuzz  # the fuzz preset's binary directory
cmake --preset fuzz >/dev/null

# Each seed corpus tests/fuzz/corpus/<name>/ belongs to the target fuzz_<name>.
names=()
targets=()
for seeds in tests/fuzz/corpus/*/; do
  names+=("$(basename "$seeds")")
  targets+=("fuzz_$(basename "$seeds")")
done
cmake --build --preset fuzz --target "${targets[@]}" -j "$(nproc)"
# The targets write their files in memory where they can.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

# The targets run side by side, each for the whole time (each fuzzer is one process on one core).
pids=()
for name in "${names[@]}"; do
  corpus=$build/corpus/$name      # what the fuzzer finds; the committed seeds stay as they are
  artifacts=$build/artifacts/$name
  mkdir -p "$corpus" "$artifacts"
  rm -f "$artifacts"/*
  echo "== fuzz_$name for ${seconds} s"
  "$build/tests/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=10 -max_len=16384 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "$corpus" "tests/fuzz/corpus/$name/" 2>"$build/$name.log" &
  pids+=("$!")
done

status=0
for i in "${!names[@]}"; do
  name=${names[$i]}
  artifacts=$build/artifacts/$name
  if ! wait "${pids[$i]}"; then
    status=1
    echo "== fuzz_$name FAILED"
    tail -n 40 "$build/$name.log"
    for input in "$artifacts"/*; do
      [ -f "$input" ] || continue
      echo "-- failing input $input ($(stat -c %s "$input") bytes):"
      od -A x -t x1z -v "$input"
    done
  else
    echo "== fuzz_$name"
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::new_units_added)' \
      "$build/$name.log" || true
  fi
done
exit "$status"
