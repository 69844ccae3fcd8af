#!/usr/bin/env bash
# Zips a site folder as one folder NAME inside ARCHIVE, the same bytes from the same files: fixed times, no
# extra fields, names in one order. Usage: tools/zip_site.sh SITE_DIR NAME ARCHIVE
set -euo pipefail
site=$1 name=$2 archive=$(realpath -m "$3")
stage=$(mktemp -d "${TMPDIR:-/tmp}/karvun-zip.XXXXXX")
trap 'rm -rf "$stage"' EXIT
cp -r "$site" "$stage/$name"
rm -f "$archive"
find "$stage/$name" -exec touch -d '2000-01-01 00:00:00 UTC' {} +
(cd "$stage" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -D "$archive" -@)
