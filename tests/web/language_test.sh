#!/usr/bin/env bash
# The page in the visitor's language (language_test.js): Chromium for Japanese shows the first visit's help
# in Japanese, for English in English: each picture of the game is nearest, by far, the help page that
# karvun-overlay-shot draws in its language (tests/windowed/language_pictures.sh). With
# KARVUN_LANGUAGE_SHOTS=DIR the pictures are kept there.
# Usage: language_test.sh SITE_DIR LINUX_BUILD ASSETS_DIR PUPPETEER_DIR
set -euo pipefail
site=$(realpath "$1")
linux_build=$(realpath "$2")
assets=$(realpath "$3")
export PUPPETEER_DIR=$(realpath "$4")
work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-page-language.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
source "$(dirname "$0")/../windowed/language_pictures.sh"
make_language_pages "$linux_build/programs/karvun-sim" "$linux_build/tools/screenshot/karvun-overlay-shot" "$assets"
mkdir -p "$work/root"
ln -s "$site" "$work/root/site"
node "$(dirname "$0")/language_test.js" "$work/root" "$work"
failed=0
for code in ja en; do
    shows_language "$work/page-$code.png" "$code" "Chromium for $code" || failed=1
done
if [ -n "${KARVUN_LANGUAGE_SHOTS:-}" ]; then
    mkdir -p "$KARVUN_LANGUAGE_SHOTS"
    cp "$work/page-ja.png" "$KARVUN_LANGUAGE_SHOTS/page-ja.png"
fi
[ "$failed" = 0 ] && echo "PASS: the page's help in the browser's language"
exit "$failed"
