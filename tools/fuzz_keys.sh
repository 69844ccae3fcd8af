#!/usr/bin/env bash
# Builds the key-script fuzz target with clang and runs it for a bounded time; on a failure prints the
# input that caused it and exits non-zero.
# Usage: tools/fuzz_keys.sh [seconds, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
case "$seconds" in '' | *[!0-9]*) echo "usage: $0 [seconds]" >&2; exit 2 ;; esac

build=build/fuzz
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKARVUN_FUZZ=ON -DKARVUN_TESTS=ON -DKARVUN_WINDOWED=OFF >/dev/null
cmake --build "$build" --target fuzz_key_script -j "$(nproc)"

seeds=tests/fuzz_keys/corpus
corpus=$build/corpus/key_script  # what the fuzzer finds; the committed seeds stay as they are
artifacts=$build/artifacts/key_script
mkdir -p "$corpus" "$artifacts"
rm -f "$artifacts"/*
log=$build/key_script.log
echo "== fuzz_key_script for ${seconds} s"
if ! "$build/tests/fuzz_keys/fuzz_key_script" -max_total_time="$seconds" -timeout=10 -max_len=16384 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$corpus" "$seeds" 2>"$log"; then
  tail -n 40 "$log"
  for input in "$artifacts"/*; do
    [ -f "$input" ] || continue
    echo "-- failing input $input ($(stat -c %s "$input") bytes):"
    od -A x -t x1z -v "$input" | head -n 64
  done
  exit 1
fi
grep -E '^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::average_exec_per_sec|stat::new_units_added)' "$log" || true
