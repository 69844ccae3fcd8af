#!/usr/bin/env bash
# Makes the Windows release archive karvun-<version>-windows-x64.zip in build/windows: karvun.exe with Bild\
# and Ton\ beside it and a short text on how to play. Cross-builds the windows preset first.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh windows
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target karvun >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
name="karvun-$version-windows-x64"
stage=$(mktemp -d "${TMPDIR:-/tmp}/karvun-package.XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name/Bild" "$stage/$name/Ton"
# Without its symbols: the player needs none of them.
x86_64-w64-mingw32-strip -o "$stage/$name/karvun.exe" build/windows/programs/karvun.exe
cp assets/Bild/Karvun.bmp assets/Bild/Ranking.bmp "$stage/$name/Bild/"
cp assets/Ton/*.wav "$stage/$name/Ton/"
# Windows' own line ends, so that Notepad of any age shows the text as written.
sed 's/$/\r/' tools/windows/how-to-play.txt >"$stage/$name/how-to-play.txt"
archive="$PWD/build/windows/$name.zip"
rm -f "$archive"
# Fixed times and no extra fields: the same sources make the same archive.
find "$stage/$name" -exec touch -d '2000-01-01 00:00:00' {} +
(cd "$stage" && find "$name" | LC_ALL=C sort | zip -q -X -D "$archive" -@)
echo "$archive"
