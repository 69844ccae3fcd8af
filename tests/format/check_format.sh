#!/usr/bin/env bash
# Every C++ file of the tree as clang-format (.clang-format) writes it. Prints the files that differ and
# fails when there is one. Usage: check_format.sh SOURCE_ROOT
set -uo pipefail
root=${1:?usage: check_format.sh SOURCE_ROOT}
cd "$root" || exit 2
command -v clang-format >/dev/null || { echo "clang-format is missing (tools/deps.sh installs it)"; exit 1; }
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' | grep -v '^build/')
else
    mapfile -t files < <(find . -path ./build -prune -o \( -name '*.cpp' -o -name '*.h' \) -print)
fi
existing=()
for file in "${files[@]}"; do [[ -f $file ]] && existing+=("$file"); done
files=("${existing[@]}")
[[ ${#files[@]} -gt 0 ]] || { echo "no C++ files under $root"; exit 1; }
# One run over every file: each difference is reported as FILE:LINE:COLUMN: error: ...
mapfile -t bad < <(clang-format --dry-run -Werror "${files[@]}" 2>&1 | sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: .*/\1/p' | sort -u)
if [[ ${#bad[@]} -gt 0 ]]; then
    echo "not as clang-format writes them (clang-format -i FILE):"
    printf '  %s\n' "${bad[@]}"
    exit 1
fi
echo "${#files[@]} files as clang-format writes them"
