#!/usr/bin/env bash
# Today's game in the page (daily_test.js), with the Linux karvun-sim to check its recording.
# Usage: daily_test.sh SITE_DIR LINUX_BUILD PUPPETEER_DIR ASSETS_DIR
set -euo pipefail
site=$(realpath "$1")
export LINUX_SIM=$(realpath "$2/programs/karvun-sim")
export PUPPETEER_DIR=$(realpath "$3")
work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-daily-page.XXXXXX")
trap 'rm -rf "$work"' EXIT
ln -s "$site" "$work/site"
mkdir "$work/game"
cp -r "$(realpath "$4")/Bild" "$(realpath "$4")/Ton" "$work/game/"
node "$(dirname "$0")/daily_test.js" "$work"
