#!/usr/bin/env bash
# The table of asset verdicts: every crafted bitmap and WAV (odd headers, absurd sizes, sounds that load but
# cannot play, FIFOs and devices) is given to the simulator and to the windowed game in a private Xvfb. Both
# must reach the verdict of the table (started, the not-found message, or the size message) within the time
# limit, and every sound the table accepts must play through the game's own sound code.
# Usage: verdicts.sh KARVUN-SIM KARVUN PLAY_SOUND ASSETS_DIR
sim=$(realpath "$1")
karvun=$(realpath "$2")
play=$(realpath "$3")
assets=$(realpath "$4")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../windowed/windowed_common.sh"
source "$here/craft_assets.sh"
set +e
limit=${KARVUN_VERDICT_TIMEOUT:-15}

start_xvfb
make_game_dir "$assets"
valid="$work/game"

# The verdict of one program, as one word: ok (it started and ran), missing, size, hang, or what it printed.
verdict_of() {  # $1: the stderr file, $2: the file's name as the game gives it, $3: the exit status
    local err=$1 name=$2 status=$3
    if [[ $status -eq 124 || $status -eq 137 ]]; then echo hang; return; fi
    if grep -qE 'Sanitizer|runtime error:' "$err"; then echo sanitizer; return; fi
    if [[ $status -ge 128 ]]; then echo "signal-$((status - 128))"; return; fi
    local line
    line=$(grep -m1 '^Error!!: ' "$err")
    case "$line" in
        "") echo ok ;;
        "Error!!: $name が見つからない(InitSprite)") echo missing ;;
        "Error!!: $name のサイズが256でない(InitSprite)") echo size ;;
        *) echo "other:${line#Error!!: }" ;;
    esac
}

sim_verdict() {  # $1: the run directory, $2: the game's name of the file
    (cd "$1" && timeout -k 2 "$limit" "$sim" --frames 5 >/dev/null 2>"$work/sim.err")
    verdict_of "$work/sim.err" "$2" $?
}

# The windowed game: its message box is dismissed with Return; once it shows frames (every file loaded), it
# has started, and the terminate signal ends it.
game_verdict() {  # $1: the run directory, $2: the game's name of the file
    local pid status deadline box started_ok=0
    rm -f "$work/frames.log"
    (cd "$1" && exec env SDL_AUDIODRIVER=dummy KARVUN_FRAME_LOG="$work/frames.log" "$karvun" 2>"$work/game.err") &
    pid=$!
    deadline=$(($(now_ms) + limit * 1000))
    while kill -0 "$pid" 2>/dev/null; do
        if [[ "$(ps -o stat= -p "$pid" 2>/dev/null | cut -c1)" == Z ]]; then break; fi
        if [[ $(now_ms) -gt $deadline ]]; then kill -KILL "$pid" 2>/dev/null; wait "$pid"; echo hang; return; fi
        box=$(xwininfo -root -tree 2>/dev/null | awk '/"Error!!"/ && !box { box = $1 } END { print box }')
        if [[ -n "$box" ]]; then
            wait_for_viewable "$box"
            xdotool windowfocus --sync "$box" key Return 2>/dev/null
        elif [[ $started_ok -eq 0 ]] && [[ $(wc -l <"$work/frames.log" 2>/dev/null || echo 0) -ge 3 ]]; then
            started_ok=1
            kill -TERM "$pid" 2>/dev/null
        fi
        sleep 0.1
    done
    wait "$pid"
    status=$?
    verdict_of "$work/game.err" "$2" "$status"
}

# An accepted sound must play through the game's own code: its square wave reaches the mixed output.
plays() {  # $1: the sound file
    rm -f "$work/played.raw"
    SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/played.raw" timeout 40 "$play" "$1" >/dev/null 2>"$work/play.err" ||
        return 1
    local stat
    stat=$(sox -t raw -r 44100 -e signed -b 16 -c 2 -L "$work/played.raw" -n stat 2>&1) || return 1
    awk '/^Maximum amplitude/ { exit !($3 > 0.05) }' <<<"$stat"
}

failures=0
cases=0
# row FILE EXPECTED WHAT MAKER ARGS...: makes the crafted file with MAKER at FILE in a fresh copy of the
# game's files, then asks both programs.
row() {
    local file=$1 expected=$2 what=$3
    shift 3
    cases=$((cases + 1))
    rm -rf "$work/run"
    cp -r "$valid" "$work/run"
    rm -rf "${work:?}/run/$file"
    "$@" "$work/run/$file"
    local name=${file//\//\\} s g why=""
    s=$(sim_verdict "$work/run" "$name")
    g=$(game_verdict "$work/run" "$name")
    if [[ "$s" != "$expected" ]]; then why="the simulator says $s"; fi
    if [[ "$g" != "$expected" ]]; then why="${why:+$why, }the game says $g"; fi
    if [[ -z "$why" && "$expected" == ok && "$file" == *.wav ]] && ! plays "$work/run/$file"; then
        why="accepted but did not play: $(head -c 300 "$work/play.err")"
    fi
    if [[ -n "$why" ]]; then
        failures=$((failures + 1))
        echo "FAIL $what ($file): expected $expected; $why"
    else
        echo "ok   $what ($file): $expected"
    fi
}

# Makers: each takes the target path last.
bmp() { craft_bmp "${@: -1}" "${@:1:$#-1}"; }
wav() { craft_wav "${@: -1}" "${@:1:$#-1}"; }
fifo() { mkfifo "$1"; }
link_to() { ln -s "$1" "$2"; }
# A bitmap whose 256 x 256 palette image uses index 200 of a 16-colour palette.
bmp_outside_palette() {
    craft_bmp "$1" 256 256 8 0 16
    printf '\xc8' | dd of="$1" bs=1 seek=$((14 + 40 + 16 * 4 + 1000)) conv=notrunc status=none
}
# A 154-byte file whose header claims W x H pixels.
bmp_claims() { craft_bmp "$3" "$1" "$2" 24 0 0 40 1 100; }
# Run-length encoded: a header that says so, over plain rows.
bmp_rle8() { craft_bmp "$1" 256 256 8 1; }
bmp_cut_one_row() { craft_bmp "$1" 256 256 24 0 0 40 1 $((768 * 255)); }
bmp_odd_masks() {
    craft_bmp "$1" 256 256 32 3
    printf "$(le32 0x0000000F)$(le32 0x000000F0)$(le32 0x00000F00)" |
        dd of="$1" bs=1 seek=54 conv=notrunc status=none
}
# Data outside the size the RIFF header gives: no loader looks there.
wav_data_outside_riff() { craft_wav "$1" 1 22050 16 4410 1 2 28; }

A=Bild/Karvun.bmp
S=Ton/ball01.wav
echo "--- bitmaps"
row $A ok "24-bit 256 x 256" bmp 256 256 24
row $A ok "24-bit top-down" bmp 256 -256 24
row $A ok "24-bit with the old core header" bmp 256 256 24 0 0 12
row $A ok "8-bit, full palette" bmp 256 256 8
row $A ok "8-bit, 16-colour palette" bmp 256 256 8 0 16
row $A ok "4-bit" bmp 256 256 4
row $A ok "1-bit" bmp 256 256 1
row $A ok "32-bit plain" bmp 256 256 32
row $A ok "32-bit bit fields" bmp 256 256 32 3
row $A ok "16-bit 5-6-5 bit fields" bmp 256 256 16 3
row $A ok "24-bit, version 5 header" bmp 256 256 24 0 0 124
row $A size "154 bytes claiming 32768 x 32768" bmp_claims 32768 32768
row $A size "154 bytes claiming 65536 x 65536" bmp_claims 65536 65536
row $A size "154 bytes claiming 256 x 100000" bmp_claims 256 100000
row $A size "complete 512 x 512" bmp 512 512 24
row $A missing "256 x 256 one row short" bmp_cut_one_row
row $A missing "an index outside its palette" bmp_outside_palette
row $A missing "run-length encoded" bmp_rle8
row $A missing "bit fields no loader maps" bmp_odd_masks
row $A missing "2 planes" bmp 256 256 24 0 0 40 2
row $A missing "2 bits per pixel" bmp 256 256 2
row $A missing "the OS/2 64-byte header" bmp 256 256 24 0 0 64
row $A missing "a FIFO" fifo
row $A missing "a link to a FIFO" bash -c 'mkfifo "$0.fifo" && ln -s "$(basename "$0").fifo" "$0"'
row $A missing "a link to /dev/zero" link_to /dev/zero
echo "--- sounds"
row $S ok "16-bit mono 22.05 kHz" wav 1 22050 16 8820
row $S ok "8-bit stereo 8 kHz" wav 2 8000 8 3200
row $S ok "16-bit stereo 192 kHz, 10 ms" wav 2 192000 16 7680
row $S ok "16-bit stereo 48 kHz, extensible header" wav 2 48000 16 19200 65534
row $S ok "8-bit mono 8 kHz, one millisecond" wav 1 8000 8 8
row $S missing "1 Hz, 100 KB" wav 1 1 16 100000
row $S missing "an empty data chunk" wav 1 22050 16 0
row $S missing "one frame at 192 kHz" wav 2 192000 16 4
row $S missing "31 seconds" wav 1 8000 8 248000
row $S missing "16-bit with an odd byte of data" wav 1 22050 16 4411
row $S missing "24-bit" wav 1 22050 24 6615
row $S missing "3 channels" wav 3 22050 16 13230
row $S missing "mu-law" wav 1 8000 8 4000 7
row $S missing "32-bit float" wav 1 22050 32 8820 3
row $S missing "data outside the RIFF size" wav_data_outside_riff
row $S missing "a FIFO" fifo
row $S missing "a link to /dev/zero" link_to /dev/zero

echo "$((cases - failures)) of $cases cases passed"
[[ $failures -eq 0 ]]
