#!/usr/bin/env bash
# how_to_play.sh passes on the texts as they are and fails on each fault made in a copy: a command lost, a
# setting mistyped, a line too long in Japanese, a translation missing.
# Usage: how_to_play_faults.sh REPO
set -euo pipefail
repo=$1
check=$(dirname "$0")/how_to_play.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$check" "$repo" >/dev/null
broken() {  # $1: the fault's name, $2: the file, $3: a sed script for it ("" to remove the file)
    rm -rf "$work/copy" && mkdir -p "$work/copy/tools" "$work/copy/po"
    cp -r "$repo/tools/windows" "$work/copy/tools/" && cp "$repo/po/LINGUAS" "$work/copy/po/"
    local file=$work/copy/tools/windows/$2
    if [ -z "$3" ]; then rm "$file"; else sed -i "$3" "$file"; fi
    if [ -f "$file" ] && cmp -s "$file" "$repo/tools/windows/$2"; then echo "the fault '$1' was not made" >&2; exit 1; fi
    if bash "$check" "$work/copy" >/dev/null 2>&1; then echo "how_to_play.sh passed the fault '$1'" >&2; exit 1; fi
}
broken "option lost" how-to-play.de.txt 's/--no-sound/ohne Ton/'
broken "setting mistyped" how-to-play.fr.txt 's/background_keyboard=on/background-keyboard=on/'
broken "line too long" how-to-play.ja.txt '0,/^ひとり/s/^ひとり/ひとりひとりひとりひとりひとりひとりひとりひとりひとりひとりひとりひとりひとりひとりひとり/'
broken "translation missing" how-to-play.es.txt ""
echo "how_to_play.sh fails on every fault"
