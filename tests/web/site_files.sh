#!/usr/bin/env bash
# The page's files are the game's own lists (game/game_files.h, and the more sounds' in modern/more_sounds.h),
# each once, and nothing else: the names the site's program preloads, read from karvun.js, against the names
# in the lists. A list read as empty, or a more sound left out, fails.
# Usage: site_files.sh SITE_DIR SOURCE_ROOT
set -euo pipefail
site=${1:?usage: site_files.sh SITE_DIR SOURCE_ROOT}
root=${2:?usage: site_files.sh SITE_DIR SOURCE_ROOT}
names() { grep -o '"\(Bild\|Ton\)\\\\[A-Za-z0-9_.]*"' "$1" | tr -d '"' | sed 's#\\\\#/#'; }
game=$(names "$root/game/game_files.h")
more=$(names "$root/modern/more_sounds.h")
[ -n "$game" ] || { echo "FAIL: no file names read from game/game_files.h"; exit 1; }
[ -n "$more" ] || { echo "FAIL: no file names read from modern/more_sounds.h"; exit 1; }
listed=$(printf '%s\n%s\n' "$game" "$more" | sort)
preloaded=$(grep -o '"filename":"/[^"]*"' "$site/karvun.js" | sed 's#^"filename":"/##; s#"$##' | sort)
if [ "$listed" != "$preloaded" ]; then
    echo "FAIL: the site's files are not the game's lists"
    diff <(echo "$listed") <(echo "$preloaded") || true
    exit 1
fi
echo "the site preloads the $(wc -l <<<"$listed") files of game/game_files.h and modern/more_sounds.h, and no other"
