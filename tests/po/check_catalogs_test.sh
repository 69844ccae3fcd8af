#!/usr/bin/env bash
# check_catalogs.sh passes on the catalogs as they are and fails on each kind of fault: a text missing, an
# obsolete text, a format lost, a fuzzy translation, and with --complete an empty one.
# Usage: check_catalogs_test.sh REPO
set -euo pipefail
repo=$1
check=$(dirname "$0")/check_catalogs.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
bash "$check" --complete "$repo" > /dev/null

# Each fault made in a copy of po/, in the German catalog.
broken() {
  local name=$1 script=$2
  rm -rf "$work/po" && cp -r "$repo/po" "$work/po"
  python3 - "$work/po/de.po" "$script" <<'PY'
import sys
path, how = sys.argv[1], sys.argv[2]
text = open(path, encoding='utf-8').read()
if how == 'missing':
    text = text.replace('msgid "Mute"\nmsgstr "Stumm"\n', '')
elif how == 'obsolete':
    text += '\nmsgid "A text no source has"\nmsgstr "Ein Text ohne Quelle"\n'
elif how == 'format':
    text = text.replace('msgstr "%d von 10"', 'msgstr "von 10"')
elif how == 'fuzzy':
    text = text.replace('msgid "Mute"\n', '#, fuzzy\nmsgid "Mute"\n')
elif how == 'empty':
    text = text.replace('msgstr "Stumm"', 'msgstr ""')
open(path, 'w', encoding='utf-8').write(text)
PY
  if cmp -s "$repo/po/de.po" "$work/po/de.po"; then echo "the fault '$name' was not made" >&2; exit 1; fi
  if bash "$check" --complete "$repo" "$work/po" > /dev/null 2>&1; then echo "check_catalogs.sh passed a catalog with the fault '$name'" >&2; exit 1; fi
  # An empty translation is a fault of a complete catalog only.
  local plain=0
  bash "$check" "$repo" "$work/po" > /dev/null 2>&1 || plain=1
  if [ "$name" = empty ] && [ "$plain" = 1 ]; then echo "check_catalogs.sh failed an untranslated text without --complete" >&2; exit 1; fi
  if [ "$name" != empty ] && [ "$plain" = 0 ]; then echo "check_catalogs.sh passed the fault '$name' without --complete" >&2; exit 1; fi
}
for fault in missing obsolete format fuzzy empty; do broken "$fault" "$fault"; done
echo "check_catalogs.sh fails on every fault"
