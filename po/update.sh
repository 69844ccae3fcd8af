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
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
xgettext --language=C++ --from-code=UTF-8 --keyword --keyword=Tr --keyword=TrC:1c,2 --keyword=Mark \
         --keyword=MarkC:1c,2 --keyword=TrNoop --add-comments=TRANSLATORS: --add-location=file \
         --no-wrap --output="$work/code.pot" "${sources[@]}"
# The menu entry and the software centres' entry, by gettext's own rules for them.
xgettext --language=Desktop --add-location=file --no-wrap --output="$work/desktop.pot" \
         dist/io.github.karvun.Karvun.desktop.in
xgettext --its=/usr/share/gettext/its/metainfo.its --add-location=file --no-wrap --output="$work/metainfo.pot" \
         dist/io.github.karvun.Karvun.metainfo.xml.in
msgcat --use-first --add-location=file --no-wrap "$work/code.pot" "$work/desktop.pot" "$work/metainfo.pot" |
  # The header as this project's, with a fixed date: the same texts make the same template.
  sed -e 's/^"Project-Id-Version: .*\\n"$/"Project-Id-Version: Karvun 1.0.0\\n"/' \
      -e 's/^"POT-Creation-Date: .*\\n"$/"POT-Creation-Date: 2026-12-18 00:00+0000\\n"/' \
      -e 's/^"Content-Type: text\/plain; charset=CHARSET\\n"$/"Content-Type: text\/plain; charset=UTF-8\\n"/' \
      -e 's/^# Copyright (C) YEAR .*/# Copyright (C) 2026 the Karvun developers/' \
      -e "s/^# This file is distributed under the same license as the PACKAGE package./# This file is distributed under the same license as the Karvun package./" \
      -e 's/^# SOME DESCRIPTIVE TITLE./# The players'"'"' texts of Karvun: the template of every catalog./' > "$out.tmp"
mv "$out.tmp" "$out"
[ "$template_only" = 1 ] && exit 0
while read -r code; do
  [[ "$code" =~ ^[a-z] ]] || continue
  msgmerge --quiet --update --backup=none --no-fuzzy-matching --no-wrap "$po_dir/$code.po" "$out"
  # Texts gone from the sources are dropped, not kept as obsolete entries.
  msgattrib --no-obsolete --no-wrap --output-file="$po_dir/$code.po" "$po_dir/$code.po"
done < "$po_dir/LINGUAS"
