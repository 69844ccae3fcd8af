#!/usr/bin/env bash
# Every path of the tree that a comment names exists: a comment that sends the reader to a file or folder
# that was renamed or removed is a wrong comment. The paths are those that start with one of the tree's
# top folders ("modern/players.cpp", "backends/sdl/", "platform/backend.h:3"); a line number after a colon
# and the sentence's punctuation are not part of them, and patterns (with * or braces, or a placeholder in
# capitals inside a file's name: "how-to-play.LL.txt") are not checked.
# Prints each missing one as FILE:LINE: PATH and fails when there is one. Usage: check_comment_paths.sh ROOT
set -uo pipefail
root=${1:?usage: check_comment_paths.sh SOURCE_ROOT}
# shellcheck source=tests/format/tree_files.sh
source "$(dirname "$(realpath "$0")")/tree_files.sh"
cd "$root" || exit 2
mapfile -t candidates < <(tree_files)
code=()
scripts=()
for file in "${candidates[@]}"; do
    case $file in
        *.cpp | *.h | *.js) code+=("$file") ;;
        *.sh | *.cmake | */CMakeLists.txt | CMakeLists.txt | .ci/*) scripts+=("$file") ;;
    esac
done
[[ ${#code[@]} -gt 0 ]] || { echo "no source files under $root"; exit 1; }

tops='platform|formats|game|draw|loop|modern|backends|programs|tests|tools|bench|docs|dist|cmake|assets|po|debian'
# FILE:LINE:COMMENT for each comment: after // in code, after # in scripts (not #! or ${#...}).
comments() {
    { [[ ${#code[@]} -gt 0 ]] && grep -Hn -E '(^|[[:space:]])//' "${code[@]}" |
          sed -E 's#^([^:]*:[0-9]+:).*(^|[[:space:]])//#\1#; s#^([^:]*:[0-9]+:)[^:]*//#\1#'
      [[ ${#scripts[@]} -gt 0 ]] && grep -Hn -E '(^|[[:space:]])#[^!]' "${scripts[@]}" |
          sed -E 's#^([^:]*:[0-9]+:)([^#]*[[:space:]]|)#\1#'; } || true
}
missing=$(comments | awk -v tops="$tops" '
    {
        split($0, part, ":")
        where = part[1] ":" part[2]
        text = substr($0, length(where) + 2)
        while (match(text, "(^|[^A-Za-z0-9_./~$%-])(" tops ")/[A-Za-z0-9_./{},*-]*")) {
            path = substr(text, RSTART, RLENGTH)
            text = substr(text, RSTART + RLENGTH)
            sub(/^[^A-Za-z0-9_.]/, "", path)
            sub(/[.,:;)]+$/, "", path)
            if (path ~ /[*{},]/ || path ~ /\.[A-Z]+\./) continue
            print where "\t" path
        }
    }' | while IFS=$'\t' read -r where path; do
        [[ -e $path ]] || printf '%s: %s\n' "$where" "$path"
    done)
if [[ -n $missing ]]; then
    echo "comments name paths that do not exist:"
    echo "$missing"
    exit 1
fi
echo "every path named in a comment exists (${#code[@]} source files, ${#scripts[@]} scripts)"
