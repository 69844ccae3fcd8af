#!/usr/bin/env bash
# Another system's mixdown against the Linux one: the same script of effects through the other back end's
# own sound path gives the same samples within one step of 16 bits. SYSTEM is windows (karvun-mixdown.exe
# under Wine, inside tools/test_windows.sh, which sets up Wine) or web (karvun-mixdown.js under node, inside
# tools/test_web.sh).
# Usage: mix_compare.sh SYSTEM OTHER_MIXDOWN LINUX_MIXDOWN ASSETS_DIR
set -euo pipefail
system=$1
other=$(realpath "$2")
linux=$(realpath "$3")
assets=$(realpath "$4")
case $system in
    windows)
        [ -n "${WINEPREFIX:-}" ] || { echo "run through tools/test_windows.sh, which sets up Wine" >&2; exit 1; }
        runner=(wine) ;;
    web) runner=(node) ;;
    *) echo "usage: mix_compare.sh windows|web OTHER_MIXDOWN LINUX_MIXDOWN ASSETS_DIR" >&2; exit 2 ;;
esac
work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-mixcmp.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$assets/Ton" "$work/"
cd "$work"
"$linux" . linux.raw
# Relative paths: the same for both systems.
"${runner[@]}" "$other" . other.raw linux.raw
