#!/usr/bin/env bash
# The page's files are the game's own list (game/game_files.h), each once, and nothing else: the names the
# site's program preloads, read from karvun.js, against the names in the list.
# Usage: site_files.sh SITE_DIR SOURCE_ROOT
set -euo pipefail
site=${1:?usage: site_files.sh SITE_DIR SOURCE_ROOT}
root=${2:?usage: site_files.sh SITE_DIR SOURCE_ROOT}
listed=$(grep -o '"\(Bild\|Ton\)\\\\[A-Za-z0-9_.]*"' "$root/game/game_files.h" | tr -d '"' | sed 's#\\\\#/#' | sort)
preloaded=$(grep -o '"filename":"/[^"]*"' "$site/karvun.js" | sed 's#^"filename":"/##; s#"$##' | sort)
[ -n "$listed" ] || { echo "FAIL: no file names read from game/game_files.h"; exit 1; }
if [ "$listed" != "$preloaded" ]; then
    echo "FAIL: the site's files are not the game's list"
    diff <(echo "$listed") <(echo "$preloaded") || true
    exit 1
fi
echo "the site preloads the game's $(wc -l <<<"$listed") files of game/game_files.h, and no other"
