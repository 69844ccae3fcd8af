#!/usr/bin/env bash
# Makes the Windows release archive karvun-<version>-windows-x64.zip in build/windows: karvun.exe with Bild\
# and Ton\ beside it and a text on how to play. Cross-builds the windows preset first.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/windows/stage_game.sh
archive="$PWD/build/windows/$name.zip"
rm -f "$archive"
# Fixed times (stage_game.sh), a fixed order and no extra fields: the same sources make the same archive.
(cd "$stage" && find "$name" | LC_ALL=C sort | zip -q -X -D "$archive" -@)
echo "$archive"
