#!/usr/bin/env bash
# The catalogs against the sources: po/karvun.pot is the template the sources' markers make now, and every
# catalog of po/LINGUAS holds exactly its texts (none missing, none obsolete), none fuzzy, with msgfmt --check
# clean (formats, header). With --complete, every text is translated too.
# Usage: check_catalogs.sh [--complete] REPO [PO_DIR]
set -euo pipefail
complete=0
if [ "$1" = "--complete" ]; then complete=1; shift; fi
repo=$1
po_dir=${2:-$repo/po}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "check_catalogs: $*" >&2; failed=1; }

bash "$repo/po/update.sh" --template-only "$work/now.pot"
if ! diff -u "$po_dir/karvun.pot" "$work/now.pot" > "$work/template.diff"; then
  cat "$work/template.diff" >&2
  fail "po/karvun.pot is out of date with the sources' texts: run po/update.sh and translate what it adds"
fi

count=0
while read -r code; do
  [[ "$code" =~ ^[a-z] ]] || continue
  po="$po_dir/$code.po"
  count=$((count + 1))
  if [ ! -f "$po" ]; then fail "$po is missing (po/LINGUAS names $code)"; continue; fi
  msgfmt --check --output-file=/dev/null "$po" 2> "$work/msgfmt.err" || { cat "$work/msgfmt.err" >&2; fail "$po: msgfmt --check fails"; }
  # Every text of the template in the catalog, and every text of the catalog in the template.
  msgcmp --use-untranslated "$po" "$work/now.pot" 2> "$work/cmp.err" || { cat "$work/cmp.err" >&2; fail "$po lacks texts of the template"; }
  msgcmp --use-untranslated "$work/now.pot" "$po" 2> "$work/cmp.err" || { cat "$work/cmp.err" >&2; fail "$po holds texts the template has not"; }
  kinds=(only-fuzzy only-obsolete)
  [ "$complete" = 1 ] && kinds+=(untranslated)
  for kind in "${kinds[@]}"; do
    msgattrib --"$kind" --no-wrap "$po" > "$work/$kind.po"
    found=$(grep -c -e '^msgid "..*"' -e '^#~' "$work/$kind.po" || true)
    if [ "$found" != 0 ]; then
      grep -E '^(#~ )?(msgctxt|msgid) ' "$work/$kind.po" | grep -v '^msgid ""$' >&2 || true
      fail "$po has ${kind#only-} texts"
    fi
  done
done < "$po_dir/LINGUAS"
[ "$count" -ge 4 ] || fail "po/LINGUAS names only $count catalogs"
exit $failed
