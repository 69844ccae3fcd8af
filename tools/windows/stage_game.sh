# Sourced by tools/package_windows.sh and tools/installer_windows.sh: cross-builds karvun.exe and lays out
# the files a player gets in "$stage/$name" (karvun.exe, Bild\, Ton\, how-to-play.txt and its translations
# how-to-play.ja.txt...), every one with a fixed time, so that the same sources make the same archive and
# installer. Sets version, name and stage.
bash tools/deps.sh windows
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$(nproc)" --target karvun >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' build/windows/CMakeCache.txt)
name="karvun-$version-windows-x64"
stage=$(mktemp -d "${TMPDIR:-/tmp}/karvun-package.XXXXXX")
trap 'rm -rf "$stage"' EXIT
mkdir -p "$stage/$name/Bild" "$stage/$name/Ton"
# Linked without symbols or a time stamp (programs/CMakeLists.txt): the same sources make the same bytes.
cp build/windows/programs/karvun.exe "$stage/$name/karvun.exe"
cp assets/Bild/Karvun.bmp assets/Bild/Ranking.bmp "$stage/$name/Bild/"
cp assets/Ton/*.wav "$stage/$name/Ton/"
# Windows' own line ends, so that Notepad of any age shows the text as written; the translations (UTF-8) begin
# with the byte order mark by which Notepad knows their encoding.
sed 's/$/\r/' tools/windows/how-to-play.txt >"$stage/$name/how-to-play.txt"
for text in tools/windows/how-to-play.??.txt; do
    { printf '\xef\xbb\xbf' && sed 's/$/\r/' "$text"; } >"$stage/$name/$(basename "$text")"
done
find "$stage/$name" -exec touch -d '2000-01-01 00:00:00' {} +
