#!/usr/bin/env bash
# The browser stage of the test command: builds the WebAssembly programs with emscripten (the web preset) and
# runs their tests: karvun-sim.js under node against the Linux karvun-sim byte for byte, and the page in
# headless Chromium (tests/web/page_test.js).
# Needs the Linux debug build's karvun-sim, karvun-screenshot and karvun-overlay-shot, which it builds if they
# are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
stage_start=$(date +%s)
bash tools/deps.sh web
jobs=$(nproc)
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs" --target karvun-sim karvun-screenshot karvun-overlay-shot >/dev/null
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
# The site's archive is made by its one command and holds what a visitor's browser needs; everything fits in
# 700 KB gzipped.
archive=$(bash tools/package_web.sh | tail -n1)
listing=$(unzip -l "$archive")
for entry in index.html karvun.js karvun.wasm karvun.data karvun.webmanifest sw.js icons/karvun-256.png; do
    grep -q " karvun-[0-9.]*-web/$entry\$" <<<"$listing" || { echo "FAIL: $entry not in $archive" >&2; exit 1; }
done
gzipped=0
for file in build/web/site/*.* build/web/site/icons/*; do
    raw=$(stat -c %s "$file") packed=$(gzip -9c "$file" | wc -c)
    gzipped=$((gzipped + packed))
    printf '  %-28s %8d bytes, %8d gzipped\n' "${file#build/web/site/}" "$raw" "$packed"
done
echo "site: $gzipped bytes gzipped in all"
[ "$gzipped" -le $((700 * 1024)) ] || { echo "FAIL: the site is over 700 KB gzipped" >&2; exit 1; }
# tools/play_web.sh serves the page on 127.0.0.1, the program as application/wasm; stopped by its pid.
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
bash tools/play_web.sh "$port" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
served=""
for _ in $(seq 100); do
    served=$(python3 - "$port" 2>/dev/null <<'PY' || true
import sys, urllib.request
base = f"http://127.0.0.1:{sys.argv[1]}/"
page = urllib.request.urlopen(base).read().decode()
wasm = urllib.request.urlopen(base + "karvun.wasm")
print("karvun.js" in page, wasm.headers["Content-Type"])
PY
)
    [ -n "$served" ] && break
    sleep 0.1
done
kill "$server"
[ "$served" = "True application/wasm" ] || { echo "FAIL: play_web.sh served: $served" >&2; exit 1; }
echo "play_web.sh serves the page on 127.0.0.1:$port"
echo "browser stage: $((build_end - stage_start)) s to build, $(($(date +%s) - build_end)) s of tests"
