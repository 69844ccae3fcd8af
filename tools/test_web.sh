#!/usr/bin/env bash
# The browser stage of the test command: builds the WebAssembly programs with emscripten (the web preset) and
# runs their tests: karvun-sim.js under node against the Linux karvun-sim byte for byte.
# Needs the Linux debug build's karvun-sim and karvun-screenshot, which it builds if they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
stage_start=$(date +%s)
bash tools/deps.sh web
jobs=$(nproc)
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs" --target karvun-sim karvun-screenshot >/dev/null
# The linker runs node, which needs Debian's acorn where node is not Debian's own.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs" >/dev/null
build_end=$(date +%s)
ctest --preset web
echo "browser stage: $((build_end - stage_start)) s to build, $(($(date +%s) - build_end)) s of tests"
