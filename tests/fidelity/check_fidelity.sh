#!/usr/bin/env bash
# docs/FIDELITY.md and the code agree: every item of "Kept on purpose" and "Mended faults" names the files
# that hold its KEPT: or MENDED: comment, each such file holds one, and every file with such a comment is named
# by an item of that section. Prints each disagreement and fails when there is one.
# Usage: check_fidelity.sh SOURCE_ROOT
set -uo pipefail
root=${1:?usage: check_fidelity.sh SOURCE_ROOT}
cd "$root" || exit 2
doc=docs/FIDELITY.md
[[ -f $doc ]] || { echo "no $doc"; exit 1; }
problems=0
problem() {
    echo "$*"
    problems=$((problems + 1))
}

# The items of the section whose title starts with $1, one a line (continuation lines joined).
items() {
    awk -v want="## $1" '
        /^## / { if (item != "") print item; item = ""; in_section = index($0, want) == 1; next }
        !in_section { next }
        /^- / { if (item != "") print item; item = substr($0, 3); next }
        /^  / && item != "" { item = item " " substr($0, 3); next }
        { if (item != "") print item; item = "" }
        END { if (item != "") print item }' "$doc"
}

# The C++ files of the tree (not the build directories).
mapfile -t sources < <(find . \( -path ./build -o -path './build-*' -o -path ./.git \) -prune -o \
    \( -name '*.cpp' -o -name '*.h' \) -print | sed 's|^\./||' | sort)

check_section() {
    local title=$1 tag=$2 item named=() path count=0
    while IFS= read -r item; do
        count=$((count + 1))
        mapfile -t paths < <(grep -oE '`[A-Za-z0-9_./-]+\.(cpp|h)`' <<<"$item" | tr -d '`')
        if [[ ${#paths[@]} -eq 0 ]]; then
            problem "$title: an item names no file of the code: ${item:0:90}..."
            continue
        fi
        for path in "${paths[@]}"; do
            named+=("$path")
            if [[ ! -f $path ]]; then
                problem "$title: an item names $path, which does not exist"
            elif ! grep -q "$tag" "$path"; then
                problem "$title: an item names $path, which holds no $tag comment"
            fi
        done
    done < <(items "$title")
    [[ $count -gt 0 ]] || problem "$doc has no items under \"## $title\""
    local file
    for file in "${sources[@]}"; do
        grep -q "$tag" "$file" || continue
        grep -qxF "$file" <<<"$(printf '%s\n' "${named[@]}")" ||
            problem "$file: a $tag comment that no item of \"$title\" in $doc lists"
    done
}

check_section "Kept on purpose" "KEPT:"
check_section "Mended faults" "MENDED:"

if [[ $problems -ne 0 ]]; then
    echo "$problems disagreement(s) between $doc and the code"
    exit 1
fi
echo "$doc and the code agree"
