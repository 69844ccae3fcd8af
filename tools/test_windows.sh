#!/usr/bin/env bash
# The Windows stage of the test command: cross-builds the Windows programs with mingw-w64 (the windows preset)
# and runs their tests under Wine: the unit tests that need no POSIX calls as Windows programs, karvun-sim.exe
# against the Linux karvun-sim, karvun.exe end to end in a private Xvfb, and karvun.exe's imports.
# Needs the Linux debug build's karvun-sim, karvun-screenshot, karvun-overlay-shot and karvun-mixdown, which it
# builds if they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
stage_start=$(date +%s)
bash tools/deps.sh windows
jobs=$(nproc)
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs" --target karvun-sim karvun-screenshot karvun-overlay-shot karvun-mixdown \
    >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" >/dev/null
build_end=$(date +%s)
# The release archive and the installer, each made twice from the same sources (karvun.exe linked anew in
# between): the same bytes both times. The installer's test below installs this one.
archive=$(bash tools/package_windows.sh)
installer=$(bash tools/installer_windows.sh)
first=$(sha256sum "$archive" "$installer")
rm build/windows/programs/karvun.exe
bash tools/package_windows.sh >/dev/null
bash tools/installer_windows.sh >/dev/null
second=$(sha256sum "$archive" "$installer")
[ "$first" = "$second" ] || { printf 'FAIL: not reproducible:\n%s\n%s\n' "$first" "$second" >&2; exit 1; }
echo "reproducible, built twice:"
echo "$first"
# The listing is read whole first: grep -q leaving a pipe early would fail unzip (and the pipeline) on SIGPIPE.
listing=$(unzip -l "$archive")
for entry in karvun.exe Bild/Karvun.bmp Bild/Ranking.bmp Ton/ball01.wav Ton/cancel03.wav how-to-play.txt \
    how-to-play.ja.txt how-to-play.de.txt how-to-play.fr.txt how-to-play.es.txt; do
    grep -q " karvun-[0-9.]*-windows-x64/$entry\$" <<<"$listing" || { echo "FAIL: $entry not in $archive" >&2; exit 1; }
done
echo "release archive: $archive ($(stat -c %s "$archive") bytes); installer: $installer ($(stat -c %s "$installer") bytes)"
packaged=$(date +%s)
source tests/windows/wine_stage.sh
ctest --preset windows
echo "Windows stage: $((build_end - stage_start)) s to build, $((packaged - build_end)) s to package twice, $(($(date +%s) - packaged)) s under Wine"
