#!/usr/bin/env bash
# The Windows stage of the test command: cross-builds the Windows programs with mingw-w64 (the windows preset)
# and runs their tests under Wine: the unit tests that need no POSIX calls as Windows programs, karvun-sim.exe
# against the Linux karvun-sim, karvun.exe end to end in a private Xvfb, and karvun.exe's imports.
# Needs the Linux debug build's karvun-sim and karvun-screenshot, which it builds if they are missing.
set -euo pipefail
cd "$(dirname "$0")/.."
stage_start=$(date +%s)
bash tools/deps.sh windows
jobs=$(nproc)
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs" --target karvun-sim karvun-screenshot >/dev/null
cmake --preset windows >/dev/null
cmake --build --preset windows -j "$jobs" >/dev/null
build_end=$(date +%s)
source tests/windows/wine_stage.sh
ctest --preset windows
# The release archive is made by its one command and holds what a player needs.
archive=$(bash tools/package_windows.sh)
# The listing is read whole first: grep -q leaving a pipe early would fail unzip (and the pipeline) on SIGPIPE.
listing=$(unzip -l "$archive")
for entry in karvun.exe Bild/Karvun.bmp Bild/Ranking.bmp Ton/ball01.wav Ton/cancel03.wav how-to-play.txt; do
    grep -q " karvun-[0-9.]*-windows-x64/$entry\$" <<<"$listing" || { echo "FAIL: $entry not in $archive" >&2; exit 1; }
done
echo "release archive: $archive ($(stat -c %s "$archive") bytes)"
echo "Windows stage: $((build_end - stage_start)) s to build, $(($(date +%s) - build_end)) s under Wine"
