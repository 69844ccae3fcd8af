#!/usr/bin/env bash
# Makes the web site folder (build/web/site: the page, its program and data, the manifest, the icons and the
# service worker, as any static host serves them) and a zip of it, karvun-<version>-web.zip in build/web.
# Builds the web preset first. The last line names the zip.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh web
# The linker runs node, which needs Debian's acorn where node is not Debian's own.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
cmake --build --preset web -j "$(( $(nproc) < 6 ? $(nproc) : 6 ))" --target karvun-site >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/web/CMakeCache.txt)
name="karvun-$version-web"
archive="$PWD/build/web/$name.zip"
bash tools/zip_site.sh build/web/site "$name" "$archive"
echo "site folder: $PWD/build/web/site ($(du -sk build/web/site | cut -f1) KB)"
echo "$archive"
