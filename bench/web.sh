#!/usr/bin/env bash
# The page's cost per frame in headless Chromium (web_frame_cost.js), served from the site folder on
# 127.0.0.1 by a server started and stopped here by its process id. Builds nothing: run tools/test_web.sh
# (or the web preset and its driver) first.
# Usage: bench/web.sh [SECONDS] [SITE_DIR] [PUPPETEER_DIR]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
seconds=${1:-10}
site=$(realpath "${2:-$here/../build/web/site}")
export PUPPETEER_DIR=$(realpath "${3:-$here/../build/web/driver}")
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site" >/dev/null 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null || true' EXIT
for _ in $(seq 100); do
    python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/')" 2>/dev/null && break
    sleep 0.05
done
echo "$(nproc) CPUs, load average $(cut -d' ' -f1-3 /proc/loadavg)"
node "$here/web_frame_cost.js" "http://127.0.0.1:$port/" "$seconds"
