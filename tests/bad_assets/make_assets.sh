#!/usr/bin/env bash
# Throwaway run-time files for tests and benchmarks: two valid 256 x 256 atlases and eight valid WAVs.
# Usage: make_assets.sh DIR            writes DIR/Bild/*.bmp and DIR/Ton/*.wav
#        source it for the functions write_bmp FILE W H and write_wav FILE
# The headless back end reads only the headers and checks that the data is all there, so the pixels are a
# flat dark grey and the sounds 50 ms of silence.
set -euo pipefail

# Little-endian fields as printf escapes.
le16() { printf '\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)); }
le32() { printf '\\x%02x\\x%02x\\x%02x\\x%02x' $(($1 & 255)) $((($1 >> 8) & 255)) $((($1 >> 16) & 255)) \
    $((($1 >> 24) & 255)); }

# A 24-bit bottom-up Windows bitmap of W x H pixels.
write_bmp() {
    local file=$1 w=$2 h=$3
    local row=$(((w * 24 + 31) / 32 * 4))
    local data=$((row * h))
    {
        printf "BM$(le32 $((54 + data)))$(le32 0)$(le32 54)"
        printf "$(le32 40)$(le32 "$w")$(le32 "$h")$(le16 1)$(le16 24)$(le32 0)$(le32 "$data")"
        printf "$(le32 2835)$(le32 2835)$(le32 0)$(le32 0)"
        head -c "$data" /dev/zero | tr '\0' '\100'
    } >"$file"
}

# 16-bit mono PCM at 22050 Hz, 50 ms of silence.
write_wav() {
    local file=$1 data=2206
    {
        printf "RIFF$(le32 $((36 + data)))WAVE"
        printf "fmt $(le32 16)$(le16 1)$(le16 1)$(le32 22050)$(le32 44100)$(le16 2)$(le16 16)"
        printf "data$(le32 "$data")"
        head -c "$data" /dev/zero
    } >"$file"
}

# The files as the game names them, with '/' for its '\', in the order of the game's own lists.
game_files="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)/game/game_files.h"
game_list() {  # $1: the folder, Bild or Ton
    grep -oE "\"$1\\\\\\\\[^\"]+\"" "$game_files" | sed -e 's/"//g' -e 's|\\\\|/|'
}
mapfile -t ATLASES < <(game_list Bild)
mapfile -t SOUNDS < <(game_list Ton)
[[ ${#ATLASES[@]} -eq 2 && ${#SOUNDS[@]} -eq 8 ]] || { echo "make_assets.sh: cannot read $game_files" >&2; exit 2; }

write_assets() {
    local dir=$1
    mkdir -p "$dir/Bild" "$dir/Ton"
    local f
    for f in "${ATLASES[@]}"; do write_bmp "$dir/$f" 256 256; done
    for f in "${SOUNDS[@]}"; do write_wav "$dir/$f"; done
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
    [[ $# -eq 1 ]] || { echo "usage: $0 DIR" >&2; exit 2; }
    write_assets "$1"
fi
