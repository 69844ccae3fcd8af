#!/usr/bin/env bash
# The layers of the house, checked on every quoted #include: platform (shared code, then one back end) ->
# rules (game/ without the main loop) -> picture (draw/) -> main loop (game/main_loop.*) -> programs/.
# Nothing includes upward. Prints each include that breaks a rule and fails when there is one.
# Usage: check_layers.sh SOURCE_ROOT
set -uo pipefail
root=${1:?usage: check_layers.sh SOURCE_ROOT}
cd "$root" || exit 2

backends='platform/(sdl|headless|win32)/'
broken=0

# check LABEL FORBIDDEN-REGEX FILES...: every quoted include of FILES must miss FORBIDDEN-REGEX.
check() {
    local label=$1 forbidden=$2
    shift 2
    local file
    for file in "$@"; do
        [[ -f $file ]] || continue
        while IFS= read -r hit; do
            echo "$label: $file includes ${hit#*:}"
            broken=$((broken + 1))
        done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" |
            grep -E "\"($forbidden)")
    done
}

shopt -s nullglob
rules=()
for file in game/*.h game/*.cpp; do
    [[ $file == game/main_loop.* ]] || rules+=("$file")
done
check "the rules draw nothing and know no back end" "draw/|${backends}|programs/|extras/|game/main_loop\\.h" \
    "${rules[@]}"
check "the picture sits below the loop and above the platform" "${backends}|programs/|game/main_loop\\.h" \
    draw/*.h draw/*.cpp
check "the main loop knows no back end" "${backends}|programs/" game/main_loop.*
check "the shared platform code knows neither the game nor a back end" "game/|draw/|programs/|${backends}" \
    platform/*.h platform/*.cpp
check "a back end knows the shared platform code alone" "game/|draw/|programs/|extras/" \
    platform/sdl/* platform/headless/* platform/win32/*

if [[ $broken -ne 0 ]]; then
    echo "$broken include(s) against the layers"
    exit 1
fi
echo "the layers hold"
