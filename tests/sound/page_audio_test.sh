#!/usr/bin/env bash
# The page's sound path in Chromium (page_audio_test.js): the Linux mixdown is the reference the page's
# worklet must play back sample for sample.
# Usage: page_audio_test.sh SITE_DIR LINUX_MIXDOWN ASSETS_DIR PUPPETEER_DIR
set -euo pipefail
site=$(realpath "$1")
linux=$(realpath "$2")
assets=$(realpath "$3")
export PUPPETEER_DIR=$(realpath "$4")
work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-pageaudio.XXXXXX")
trap 'rm -rf "$work"' EXIT
ln -s "$site" "$work/site"
cp -r "$assets/Ton" "$work/"
(cd "$work" && "$linux" . reference.raw >/dev/null)
node "$(dirname "$0")/page_audio_test.js" "$work"
