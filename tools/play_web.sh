#!/usr/bin/env bash
# Builds the web page and serves it on this machine only (127.0.0.1) for a player to try in a browser; Ctrl+C
# stops the server. Usage: tools/play_web.sh [PORT] (default 8080).
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
bash tools/deps.sh web
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "$(nproc)" --target karvun-site >/dev/null
echo "Karvun is served at http://127.0.0.1:$port/ (Ctrl+C stops it)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
