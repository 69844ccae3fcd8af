#!/usr/bin/env bash
# Another system's karvun-sim against the Linux karvun-sim: the same key scripts give the same trace, the same
# ranking file and the same exit status, byte for byte; several runs share one ranking file; every fatal
# path gives the same message. SYSTEM is windows (karvun-sim.exe under Wine, inside the Windows test stage,
# tools/test_windows.sh, which sets up Wine) or web (karvun-sim.js under node, inside tools/test_web.sh).
# Usage: sim_compare.sh SYSTEM OTHER_SIM LINUX_SIM ASSETS_DIR REPO_DIR
set -euo pipefail
system=$1
other_sim=$(realpath "$2")
linux_sim=$(realpath "$3")
assets=$(realpath "$4")
repo=$(realpath "$5")
case $system in
    windows)
        [ -n "${WINEPREFIX:-}" ] || { echo "run through tools/test_windows.sh, which sets up Wine" >&2; exit 1; }
        runner=(wine) ;;
    web) runner=(node) ;;
    *) echo "usage: sim_compare.sh windows|web OTHER_SIM LINUX_SIM ASSETS_DIR REPO_DIR" >&2; exit 2 ;;
esac

work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-simcmp.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# A fresh game directory for each system: $work/<case>/linux and $work/<case>/other.
game_dirs() {
    local side
    for side in linux other; do
        rm -rf "$work/$1/$side"
        mkdir -p "$work/$1/$side"
        cp -r "$assets/Bild" "$assets/Ton" "$work/$1/$side/"
    done
}

# Runs both simulators in their directories of case $1 with the arguments after it; their stdout, stderr and
# exit status are kept beside the directories. KARVUN_HEADLESS_FAIL reaches both through the environment.
run_both() {
    local name=$1 status
    shift
    status=0
    (cd "$work/$name/linux" && "$linux_sim" "$@" >../linux.out 2>../linux.err) || status=$?
    echo "$status" >"$work/$name/linux.status"
    status=0
    (cd "$work/$name/other" && "${runner[@]}" "$other_sim" "$@" >../other.out 2>../other.err) || status=$?
    echo "$status" >"$work/$name/other.status"
}

same() {  # $1: case, $2: what -> the Linux file and the other system's must be equal
    cmp -s "$work/$1/linux.$2" "$work/$1/other.$2" ||
        fail "$1: the $2 differs on $system: $(diff <(head -c 2000 "$work/$1/linux.$2") <(head -c 2000 "$work/$1/other.$2") | sed -n 1,5p)"
}

same_ranking() {  # $1: case
    local l="$work/$1/linux/Karvun.dat" w="$work/$1/other/Karvun.dat"
    [ -f "$l" ] || fail "$1: no ranking file on Linux"
    cmp -s "$l" "$w" || fail "$1: the ranking files differ on $system: $(od -c "$w" | sed -n 1,3p)"
}

compare_game() {  # $1: case, then the simulator's arguments
    local name=$1
    shift
    game_dirs "$name"
    run_both "$name" "$@"
    same "$name" status
    same "$name" out
    same "$name" err
    same_ranking "$name"
    [ "$(cat "$work/$name/linux.status")" = 0 ] || fail "$name: the simulator ended with $(cat "$work/$name/linux.status")"
    grep -q '^end ' "$work/$name/linux.out" || fail "$name: no end line"
    echo "same: $name ($(wc -l <"$work/$name/linux.out") lines)"
}

mkdir -p "$work/scripts"
long="$repo/tools/screenshot/long_game.keys"
# A random chord script: odd codes (0, 255, the three locked ones), many keys at once, long and short runs.
awk 'BEGIN {
    srand(11)
    print "# random chords"
    print "30 57"
    for (i = 0; i < 400; i++) {
        line = int(1 + rand() * 40)
        n = int(rand() * 6)
        for (k = 0; k < n; k++) {
            r = rand()
            if (r < 0.1) c = 0; else if (r < 0.2) c = 255; else if (r < 0.3) c = 58
            else if (r < 0.35) c = 112; else if (r < 0.4) c = 148; else if (r < 0.7) c = 203 + 2 * int(rand() * 3)
            else c = int(rand() * 256)
            line = line " " c
        }
        print line
    }
}' >"$work/scripts/chords.keys"
# The long game with CR LF line ends.
sed 's/$/\r/' "$long" >"$work/scripts/crlf.keys"

compare_game long --frames 9100 --keys "$long" --trace --sprites
compare_game pace --frames 20000 --keys "$repo/tests/loop/data/pace60.keys" --trace
compare_game chords --frames 12000 --keys "$work/scripts/chords.keys" --trace
compare_game crlf --frames 9100 --keys "$work/scripts/crlf.keys" --trace

# Today's game of three days (tests/programs/three_days.sh): the same trace on both systems, so the same
# discs; the first ten of each day are printed. Then the long game as a day's recording, checked by --check.
source "$repo/tests/programs/three_days.sh"
for day in "${three_days[@]}"; do
    write_day_recording "$day" "$work/scripts/$day.keys"
    compare_game "daily-$day" --keys "$work/scripts/$day.keys" --trace
    echo "today's game of $day on $system and Linux: first ten discs $(first_ten_discs <"$work/daily-$day/linux.out")"
done
length=$(awk '!/^#/ && NF { n += $1 } END { print n }' "$long")
{ echo "# day 2026-12-19"; grep -v '^#' "$long"; echo "# end $length"; } >"$work/scripts/today.keys"
game_dirs check
run_both check --check "$work/scripts/today.keys"
same check status
same check out
same check err
[ "$(cat "$work/check/linux.status")" = 0 ] || fail "check: status $(cat "$work/check/linux.status"): $(cat "$work/check/linux.err")"
[ ! -e "$work/check/linux/Karvun.dat" ] && [ ! -e "$work/check/other/Karvun.dat" ] || fail "check: a ranking file was written"
echo "same: --check: $(cat "$work/check/linux.out")"

# Several runs share one ranking file that already holds lines of its own (a comment, another section, CR LF
# and LF lines); after each run both systems' files are the same bytes.
game_dirs shared
printf '; kept\r\n[Other]\r\nx=1\n[Ranking]\r\nten_1=900\r\nten_2=15\nten_3=3\r\n' | tee "$work/shared/linux/Karvun.dat" >"$work/shared/other/Karvun.dat"
for run in 1 2 3 4; do
    frames=$((2000 + 1500 * run))
    run_both shared --frames "$frames" --keys "$long" --trace
    same shared out
    same shared status
    same_ranking shared
done
echo "same: shared ranking file over four runs: $(tr '\r\n' '  ' <"$work/shared/other/Karvun.dat")"

# Every fatal path: a failing primitive, or a file missing, cut short or of the wrong size.
fatal_case() {  # $1: case, $2: failing primitives; the directory may be changed by the caller after game_dirs
    run_both "$1" --frames 3000 --keys "$long"
    same "$1" status
    same "$1" out
    same "$1" err
    grep -q '^Error!!: ' "$work/$1/linux.err" || fail "$1: no fatal message"
    echo "same: $1: $(cat "$work/$1/other.err") (status $(cat "$work/$1/other.status"))"
}
for primitive in CreateGameWindow CreateVideo CreateDevice CreateSpriteBatch BeginScene BeginBatch EndBatch \
    EndScene Present CreateInput CreateKeyboard SetKeyboardFormat SetKeyboardCooperation AcquireKeyboard \
    StartSoundSystem CreatePerformance InitAudio CreateLoader CreateAudioPath DownloadSound StartSound; do
    game_dirs "fail-$primitive"
    KARVUN_HEADLESS_FAIL=$primitive fatal_case "fail-$primitive"
done
for file in Bild/Karvun.bmp Bild/Ranking.bmp Ton/ball01.wav Ton/dora_b.wav Ton/cancel03.wav; do
    name="missing-${file//\//-}"
    game_dirs "$name"
    rm "$work/$name/linux/$file" "$work/$name/other/$file"
    fatal_case "$name"
done
game_dirs short-atlas
for side in linux other; do
    head -c 3000 "$assets/Bild/Ranking.bmp" >"$work/short-atlas/$side/Bild/Ranking.bmp"
done
fatal_case short-atlas
game_dirs small-atlas
for side in linux other; do
    convert -size 256x128 xc:'rgb(90,60,120)' -type TrueColor "BMP3:$work/small-atlas/$side/Bild/Karvun.bmp"
done
fatal_case small-atlas
echo PASS
