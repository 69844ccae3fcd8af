#!/usr/bin/env bash
# Makes po/karvun.pot, the template of every text a player reads, from the sources' markers
# (modern/translation.h), and brings each catalog of po/LINGUAS up to date with it (new texts untranslated,
# gone ones dropped). Run it after marking texts, then translate what msgmerge left empty or fuzzy.
# Usage: po/update.sh [--template-only] [OUTPUT.pot]
set -euo pipefail
po_dir=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$po_dir")
template_only=0
if [ "${1:-}" = "--template-only" ]; then template_only=1; shift; fi
out=${1:-$po_dir/karvun.pot}
cd "$repo"
# Every C++ file of the folders that hold players' texts, in a fixed order so that the template is stable.
mapfile -t sources < <(git ls-files -- 'modern/*.cpp' 'modern/*.h' 'programs/*.cpp' 'programs/*.h' \
                                       'backends/*.cpp' 'backends/*.h' | LC_ALL=C sort)
xgettext --language=C++ --from-code=UTF-8 --keyword --keyword=Tr --keyword=TrC:1c,2 --keyword=Mark \
         --keyword=MarkC:1c,2 --add-comments=TRANSLATORS: --add-location=file --package-name=Karvun --package-version=1.0.0 \
         --msgid-bugs-address= --copyright-holder="the Karvun developers" --no-wrap \
         --output=- "${sources[@]}" 2> >(grep -v -e 'msgid-bugs-address' -e 'Makevars' -e 'MSGID_BUGS_ADDRESS' \
                                                -e 'command line option' >&2) |
  # The template's date would change the file at every run; a fixed one keeps it the same for the same texts.
  sed -e 's/^"POT-Creation-Date: .*\\n"$/"POT-Creation-Date: 2026-12-18 00:00+0000\\n"/' \
      -e 's/^"Content-Type: text\/plain; charset=CHARSET\\n"$/"Content-Type: text\/plain; charset=UTF-8\\n"/' > "$out.tmp"
mv "$out.tmp" "$out"
[ "$template_only" = 1 ] && exit 0
while read -r code; do
  [[ "$code" =~ ^[a-z] ]] || continue
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --no-wrap "$po_dir/$code.po" "$out"
  # Texts gone from the sources are dropped, not kept as obsolete entries.
  msgattrib --no-obsolete --no-wrap --output-file="$po_dir/$code.po" "$po_dir/$code.po"
done < "$po_dir/LINGUAS"
