#!/usr/bin/env bash
# The desktop icons as another program reads them: ImageMagick's identify must find each PNG of its size with
# an alpha channel and some transparency, and the four pictures of the Windows icon.
# Usage: icons_identify.sh ICONS_DIR
set -euo pipefail
dir=$1
fail() { echo "icons_identify: $*" >&2; exit 1; }
for size in 16 32 48 64 128 256; do
    got=$(identify -format '%m %w %h %A %[opaque]\n' "$dir/karvun-$size.png")
    [ "$got" = "PNG $size $size True false" ] || fail "karvun-$size.png reads as '$got'"
done
got=$(identify -format '%w %h %A %[opaque];' "$dir/karvun.ico")
[ "$got" = "16 16 True false;32 32 True false;48 48 True false;256 256 True false;" ] ||
    fail "karvun.ico reads as '$got'"
