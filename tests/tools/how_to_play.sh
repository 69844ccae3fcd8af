#!/usr/bin/env bash
# The Windows text on how to play and each of its translations (tools/windows/how-to-play.LL.txt, one for each
# catalog of po/LINGUAS): UTF-8, lines within 80 columns (a Japanese character takes two) for Notepad's
# default window, and every command, file, setting and key that the English text names named in the
# translation too, so that a translation cannot lose or mistype one.
# Usage: how_to_play.sh REPO
set -euo pipefail
repo=$1
english=$repo/tools/windows/how-to-play.txt
failed=0
fail() { echo "FAIL: $*" >&2; failed=1; }
# The words a player types or finds: options, files, settings, folders, and the keys' names.
names() {
    grep -o -E -e '--[a-z][a-z-]*' -e '[A-Za-z_]+\.(exe|dat|ini|keys|txt)' -e '[a-z_]+=[a-z0-9A-Z]+' \
        -e '%APPDATA%\\Karvun' -e '\b(Space|Left|Right|Down|Escape|F11|Alt\+Enter|Pause|F1|F2|XInput)\b' "$1" |
        sed 's/^\(mygame\|meinspiel\|mapartie\|mipartida\)\.keys$/GAME.keys/' | LC_ALL=C sort -u
}
wanted=$(names "$english")
[ "$(wc -l <<<"$wanted")" -gt 30 ] || fail "the English text names only $(wc -l <<<"$wanted") things"
count=0
while read -r code; do
    [[ "$code" =~ ^[a-z] ]] || continue
    text=$repo/tools/windows/how-to-play.$code.txt
    count=$((count + 1))
    [ -f "$text" ] || { fail "$text is missing (po/LINGUAS names $code)"; continue; }
    iconv -f UTF-8 -t UTF-8 "$text" >/dev/null 2>&1 || fail "$text is not UTF-8"
    ! grep -q $'\r' "$text" || fail "$text has CR line ends (the package adds them)"
    cmp -s "$english" "$text" && fail "$text is the English text"
    missing=$(LC_ALL=C comm -23 <(echo "$wanted") <(names "$text"))
    [ -z "$missing" ] || fail "$text lacks what the English text names: $(echo $missing)"
    python3 - "$text" <<'PY' || failed=1
import sys, unicodedata
path = sys.argv[1]
for number, line in enumerate(open(path, encoding='utf-8').read().split('\n'), 1):
    columns = sum(2 if unicodedata.east_asian_width(c) in 'WF' else 1 for c in line)
    if columns > 80:
        print(f'FAIL: {path}:{number}: {columns} columns', file=sys.stderr)
        sys.exit(1)
PY
done < "$repo/po/LINGUAS"
[ "$count" -ge 4 ] || fail "po/LINGUAS names only $count languages"
[ "$failed" = 0 ] && echo "PASS: $count translations name all $(wc -l <<<"$wanted") things the English text names"
exit "$failed"
