#!/usr/bin/env bash
# The browser stage of the test command: builds the WebAssembly programs with emscripten (the web preset) and
# runs their tests: karvun-sim.js under node against the Linux karvun-sim byte for byte, and the page in
# headless Chromium (tests/web/page_test.js).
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
# The DevTools client for the page's tests, from the npm registry, driving the system's Chromium.
driver=build/web/driver
if [ ! -d "$driver/node_modules/puppeteer-core" ]; then
    mkdir -p "$driver"
    npm install --prefix "$driver" --no-save --no-audit --no-fund --loglevel=error puppeteer-core@26 >/dev/null
fi
build_end=$(date +%s)
ctest --preset web
echo "browser stage: $((build_end - stage_start)) s to build, $(($(date +%s) - build_end)) s of tests"
