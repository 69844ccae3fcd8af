#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a bounded time; on a failure prints the input
# that caused it and exits non-zero.
# Usage: tools/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
case "$seconds" in '' | *[!0-9]*) echo "usage: $0 [seconds per target]" >&2; exit 2 ;; esac

build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVUN_FUZZ=ON -DKARVUN_TESTS=ON -DKARVUN_SDL=OFF -DKARVUN_WERROR=ON >/dev/null

# Each seed corpus tests/fuzz/corpus/<name>/ belongs to the target fuzz_<name>.
status=0
for seeds in tests/fuzz/corpus/*/; do
  name=$(basename "$seeds")
  target=fuzz_$name
  cmake --build "$build" --target "$target" -j "$(nproc)"
  corpus=$build/corpus/$name      # what the fuzzer finds; the committed seeds stay as they are
  artifacts=$build/artifacts/$name
  mkdir -p "$corpus" "$artifacts"
  rm -f "$artifacts"/*
  # The targets write their files in memory where they can.
  if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
  echo "== $target for ${seconds} s"
  if ! "$build/tests/fuzz/$target" -max_total_time="$seconds" -timeout=10 -max_len=16384 -print_final_stats=1 \
      -artifact_prefix="$artifacts/" "$corpus" "$seeds" 2>"$build/$name.log"; then
    status=1
    tail -n 40 "$build/$name.log"
    for input in "$artifacts"/*; do
      [ -f "$input" ] || continue
      echo "-- failing input $input ($(stat -c %s "$input") bytes):"
      od -A x -t x1z -v "$input"
    done
  else
    grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::new_units_added)' \
      "$build/$name.log" || true
  fi
done
exit "$status"
