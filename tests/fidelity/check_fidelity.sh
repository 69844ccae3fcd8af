#!/usr/bin/env bash
# docs/FIDELITY.md and the code agree item by item: every item of "Kept on purpose" and "Mended faults"
# starts with its tag, KEPT(id) or MENDED(id), and names the files that hold a comment with that tag, exactly
# one in each; every such comment of the code carries an id that one item gives and stands in a file that
# item names. Prints each disagreement and fails when there is one.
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
    local title=$1 tag=$2 item id path count=0 n
    local -A files_of=()  # id -> the files its item names, one a line
    while IFS= read -r item; do
        count=$((count + 1))
        id=$(grep -oE "^\`$tag\([a-z0-9-]+\)\`" <<<"$item" | sed -E "s/^\`$tag\(([a-z0-9-]+)\)\`$/\1/")
        if [[ -z $id ]]; then
            problem "$title: an item does not start with its \`$tag(id)\`: ${item:0:90}..."
            continue
        fi
        if [[ -n ${files_of[$id]+set} ]]; then
            problem "$title: two items give $tag($id)"
            continue
        fi
        mapfile -t paths < <(grep -oE '`[A-Za-z0-9_./-]+\.(cpp|h)`' <<<"$item" | tr -d '`')
        files_of[$id]=$(printf '%s\n' "${paths[@]}")
        if [[ ${#paths[@]} -eq 0 ]]; then
            problem "$title: $tag($id) names no file of the code"
            continue
        fi
        for path in "${paths[@]}"; do
            if [[ ! -f $path ]]; then
                problem "$title: $tag($id) names $path, which does not exist"
                continue
            fi
            n=$(grep -c "$tag($id)" "$path")
            [[ $n -eq 1 ]] || problem "$title: $tag($id) names $path, which holds $n comments with that tag, not one"
        done
    done < <(items "$title")
    [[ $count -gt 0 ]] || problem "$doc has no items under \"## $title\""

    # Every tag of the code, old or new form, against the items.
    local file line found
    for file in "${sources[@]}"; do
        while IFS=: read -r line found; do
            id=$(sed -nE "s/^$tag\(([a-z0-9-]+)\)$/\1/p" <<<"$found")
            if [[ -z $id ]]; then
                problem "$file:$line: a $found comment without an id: write $tag(id) and list it in $doc"
            elif [[ -z ${files_of[$id]+set} ]]; then
                problem "$file:$line: $tag($id), which no item of \"$title\" in $doc gives"
            elif ! grep -qxF "$file" <<<"${files_of[$id]}"; then
                problem "$file:$line: $tag($id), but its item in $doc does not name $file"
            fi
        done < <(grep -noE "\b$tag(\([^)]*\)|:)" "$file")
    done
}

check_section "Kept on purpose" "KEPT"
check_section "Mended faults" "MENDED"

if [[ $problems -ne 0 ]]; then
    echo "$problems disagreement(s) between $doc and the code"
    exit 1
fi
echo "$doc and the code agree"
