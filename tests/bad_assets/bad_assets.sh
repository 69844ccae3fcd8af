#!/usr/bin/env bash
# Each of the game's ten files missing, empty, cut short, of the wrong kind, or (atlases) of the wrong size:
# the game must end at start-up with exactly the message naming that file, with exit status 1 (0 for the
# control run), no signal, no sanitizer report, within the time limit, and with the ranking file as it was.
#
# Usage: bad_assets.sh [--control] [--assets DIR] [--wrapper 'CMD ...'] [--share K/N] GAME [GAME ARGS...]
#   --assets    the valid files to start from, a directory with Bild/ and Ton/ (default: throwaway files)
#   --control   first run once with every file valid and expect a clean end (only for a GAME that ends by
#               itself, such as karvun-sim --frames 5)
#   --wrapper   a command put before GAME, e.g. 'xvfb-run -a' for the windowed game
#   --share     only the cases of every Nth file from the Kth on (K from 1), so that N runs side by side
#               share the cases between them
set -uo pipefail
# A scripted run: no help opening by itself on a first start.
export KARVUN_FIRST_HELP=off
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=make_assets.sh
source "$here/make_assets.sh"
set +e

control=0
assets=""
wrapper=()
share=1/1
while [[ $# -gt 0 ]]; do
    case "$1" in
        --control) control=1; shift ;;
        --assets) assets=$(realpath "$2"); shift 2 ;;
        --wrapper) read -r -a wrapper <<<"$2"; shift 2 ;;
        --share) share=$2; shift 2 ;;
        *) break ;;
    esac
done
[[ $# -ge 1 && $share =~ ^([1-9][0-9]*)/([1-9][0-9]*)$ ]] ||
    { echo "usage: $0 [--control] [--assets DIR] [--wrapper CMD] [--share K/N] GAME [ARGS...]" >&2; exit 2; }
share_k=${BASH_REMATCH[1]}
share_n=${BASH_REMATCH[2]}
game=$(realpath "$1")
shift
game_args=("$@")
limit=${KARVUN_BAD_ASSETS_TIMEOUT:-20}

work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-bad-assets.XXXXXX")
trap 'rm -rf "$work"' EXIT
if [[ -n "$assets" ]]; then
    mkdir -p "$work/valid"
    for file in "${ATLASES[@]}" "${SOUNDS[@]}"; do
        mkdir -p "$work/valid/$(dirname "$file")"
        cp "$assets/$file" "$work/valid/$file" || { echo "no $file in $assets" >&2; exit 2; }
    done
else
    write_assets "$work/valid"
fi
printf 'not a picture and not a sound\n' >"$work/text"

failures=0
cases=0
# A ranking file with scores in it: a fatal error at start-up must not lose them.
ranking=$'[Ranking]\r\nten_1=900\r\nten_2=500\r\nten_3=100\r\n'

# run NAME EXPECTED-STDERR-LINE: runs the game in $work/run and checks its end.
run() {
    local name=$1 expected=$2
    cases=$((cases + 1))
    printf '%s' "$ranking" >"$work/run/Karvun.dat"
    (cd "$work/run" && timeout -k 5 "$limit" "${wrapper[@]}" "$game" "${game_args[@]}" \
        >"$work/stdout" 2>"$work/stderr")
    local status=$? why="" want=1
    [[ -z "$expected" ]] && want=0
    if [[ $status -eq 124 || $status -eq 137 ]]; then
        why="no end within $limit s"
    elif [[ $status -ne $want ]]; then
        why="exit status $status, not $want"
    elif grep -qE 'Sanitizer|runtime error:' "$work/stderr"; then
        why="a sanitizer report"
    elif [[ -z "$expected" ]] && grep -q 'Error!!' "$work/stderr"; then
        why="an error where none was expected"
    elif [[ -n "$expected" ]] && [[ "$(grep -c '^Error!!' "$work/stderr")" -ne 1 ]]; then
        why="not exactly one error line"
    elif [[ -n "$expected" ]] && ! grep -qxF -- "$expected" "$work/stderr"; then
        why="the wrong message"
    elif ! grep -q 'ten_1=900' "$work/run/Karvun.dat" || ! grep -q 'ten_3=100' "$work/run/Karvun.dat"; then
        why="the ranking file lost its scores"
    fi
    if [[ -n "$why" ]]; then
        failures=$((failures + 1))
        echo "FAIL $name: $why"
        echo "  expected: ${expected:-(no error)}"
        sed -n '1,20s/^/  stderr: /p' "$work/stderr"
    fi
}

# fresh: the run directory with every file valid.
fresh() {
    rm -rf "$work/run"
    cp -r "$work/valid" "$work/run"
}

if [[ $control -eq 1 ]]; then
    fresh
    run "every file valid" ""
fi

index=0
for file in "${ATLASES[@]}" "${SOUNDS[@]}"; do
    index=$((index + 1))
    [[ $(((index - share_k) % share_n)) -eq 0 ]] || continue
    name=${file//\//\\}  # as the game names it: Bild\Karvun.bmp
    missing="Error!!: $name が見つからない(InitSprite)"
    path="$work/run/$file"
    if [[ $file == *.bmp ]]; then other=Ton/ball01.wav; else other=Bild/Karvun.bmp; fi
    size=$(stat -c %s "$work/valid/$file")

    fresh; rm "$path";                                                run "$file missing" "$missing"
    fresh; : >"$path";                                                run "$file empty" "$missing"
    fresh; head -c $((size / 2)) "$work/valid/$file" >"$path";        run "$file cut in half" "$missing"
    fresh; head -c $((size - 1)) "$work/valid/$file" >"$path";        run "$file one byte short" "$missing"
    fresh; head -c 20 "$work/valid/$file" >"$path";                   run "$file cut inside its header" "$missing"
    fresh; cp "$work/valid/$other" "$path";                           run "$file holding a $other" "$missing"
    fresh; cp "$work/text" "$path";                                   run "$file holding text" "$missing"
    fresh; rm "$path"; mkdir "$path";                                 run "$file a directory" "$missing"
    if [[ $file == *.bmp ]]; then
        wrong="Error!!: $name のサイズが256でない(InitSprite)"
        fresh; write_bmp "$path" 256 128;                             run "$file 256 x 128" "$wrong"
        fresh; write_bmp "$path" 128 256;                             run "$file 128 x 256" "$wrong"
        fresh; write_bmp "$path" 512 512;                             run "$file 512 x 512" "$wrong"
    fi
done

echo "$((cases - failures)) of $cases cases passed"
[[ $failures -eq 0 ]]
