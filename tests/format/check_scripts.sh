#!/usr/bin/env bash
# Every shell script of the tree passes shellcheck at its error level (read as bash) and every JavaScript
# file parses (node --check): a script broken where no test runs it is found before a player or a CI runs it.
# Prints each failing file and fails when there is one. Usage: check_scripts.sh SOURCE_ROOT
set -uo pipefail
root=${1:?usage: check_scripts.sh SOURCE_ROOT}
# shellcheck source=tests/format/tree_files.sh
source "$(dirname "$(realpath "$0")")/tree_files.sh"
cd "$root" || exit 2
mapfile -t files < <(tree_files)
command -v shellcheck >/dev/null || { echo "shellcheck is missing (tools/deps.sh test installs it)"; exit 1; }
command -v node >/dev/null || { echo "node is missing (tools/deps.sh test installs nodejs)"; exit 1; }
failed=0
shells=0
scripts=0
for file in "${files[@]}"; do
    case $file in
        *.sh)
            shells=$((shells + 1))
            shellcheck -s bash -S error "$file" || { echo "FAIL: $file"; failed=1; } ;;
        *.js)
            scripts=$((scripts + 1))
            node --check "$file" || { echo "FAIL: $file"; failed=1; } ;;
    esac
done
[[ $shells -gt 0 && $scripts -gt 0 ]] || { echo "FAIL: $shells shell scripts and $scripts JavaScript files found"; exit 1; }
[[ $failed -eq 0 ]] && echo "$shells shell scripts pass shellcheck, $scripts JavaScript files parse"
exit $failed
