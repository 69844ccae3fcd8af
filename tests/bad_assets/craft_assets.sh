#!/usr/bin/env bash
# Crafted bitmaps and WAVs with every header field chosen, for the table of asset verdicts. Sourced, not run.
# The pixels are a flat grey and the samples a square wave, so that a sound that plays is heard.
# shellcheck source=make_assets.sh
source "$(dirname "${BASH_SOURCE[0]}")/make_assets.sh"

# N bytes repeating the bytes of the printf format $2, e.g. pattern 100 '\x40\xc0'.
pattern() {
    local n=$1 unit
    unit=$(mktemp)
    # shellcheck disable=SC2059
    printf "$2" >"$unit"
    while [[ $(stat -c %s "$unit") -lt $n ]]; do cat "$unit" "$unit" >"$unit.2" && mv "$unit.2" "$unit"; done
    head -c "$n" "$unit"
    rm -f "$unit"
}

# craft_bmp FILE W H BITS [COMPRESSION] [COLOURS-USED] [INFO-SIZE] [PLANES] [DATA-BYTES]
# A bottom-up bitmap (a negative H: top-down) with a full grey palette for 8 bits or fewer, or with the
# standard masks for bit fields; DATA-BYTES (default: every row) bytes of pixels follow.
craft_bmp() {
    local file=$1 w=$2 h=$3 bits=$4 comp=${5:-0} used=${6:-0} info=${7:-40} planes=${8:-1} data=${9:-}
    local rows=${h#-}
    local row=$(((w * bits + 31) / 32 * 4))
    [[ -n "$data" ]] || data=$((row * rows))
    local colours=0 entry=4 masks=""
    if [[ $bits -le 8 ]]; then colours=$((used > 0 ? used : 1 << bits)); fi
    [[ $info -eq 12 ]] && entry=3
    if [[ $comp -eq 3 && $info -eq 40 ]]; then
        if [[ $bits -eq 16 ]]; then masks="$(le32 0xF800)$(le32 0x07E0)$(le32 0x001F)"; else
            masks="$(le32 0x00FF0000)$(le32 0x0000FF00)$(le32 0x000000FF)"; fi
    fi
    local masklen=$((${#masks} / 4))
    local offset=$((14 + info + masklen + colours * entry))
    {
        printf "BM$(le32 $((offset + data)))$(le32 0)$(le32 "$offset")$(le32 "$info")"
        if [[ $info -eq 12 ]]; then
            printf "$(le16 "$w")$(le16 "$h")$(le16 "$planes")$(le16 "$bits")"
        else
            printf "$(le32 "$w")$(le32 $((h & 0xFFFFFFFF)))$(le16 "$planes")$(le16 "$bits")$(le32 "$comp")"
            printf "$(le32 "$data")$(le32 2835)$(le32 2835)$(le32 "$used")$(le32 0)"
            head -c $((info - 40)) /dev/zero
        fi
        printf "$masks"
        local i
        for ((i = 0; i < colours; i++)); do
            printf '\\x%02x\\x%02x\\x%02x' "$i" "$i" "$i" | xargs -0 printf
            [[ $entry -eq 4 ]] && printf '\x00'
        done
        pattern "$data" '\x01'
    } >"$file"
}

# craft_wav FILE CHANNELS RATE BITS DATA-BYTES [TAG] [BLOCK-ALIGN] [RIFF-SIZE]
# A RIFF WAVE file with one format chunk (16 bytes, or 40 for the extensible tag 0xFFFE with the PCM
# sub-format) and one data chunk of DATA-BYTES bytes of a square wave.
craft_wav() {
    local file=$1 ch=$2 rate=$3 bits=$4 data=$5 tag=${6:-1}
    local align=${7:-$((ch * bits / 8))}
    local fmtlen=16
    [[ $tag -eq 65534 ]] && fmtlen=40
    local riff=${8:-$((4 + 8 + fmtlen + 8 + data + (data & 1)))}
    {
        printf "RIFF$(le32 "$riff")WAVEfmt $(le32 $fmtlen)$(le16 "$tag")$(le16 "$ch")$(le32 "$rate")"
        printf "$(le32 $((rate * align)))$(le16 "$align")$(le16 "$bits")"
        if [[ $tag -eq 65534 ]]; then
            printf "$(le16 22)$(le16 "$bits")$(le32 3)"
            printf '\x01\x00\x00\x00\x00\x00\x10\x00\x80\x00\x00\xaa\x00\x38\x9b\x71'
        fi
        printf "data$(le32 "$data")"
        if [[ $bits -eq 8 ]]; then pattern "$data" '\x40\xc0'; else pattern "$data" '\x00\x30\x00\xd0'; fi
        [[ $((data & 1)) -eq 1 ]] && printf '\x00'
    } >"$file"
}
