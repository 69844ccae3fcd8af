#!/usr/bin/env bash
# The fidelity check itself: the tree as it is passes, and each kind of disagreement planted in a copy
# fails it. Usage: check_fidelity_test.sh SOURCE_ROOT
set -uo pipefail
root=$(realpath "${1:?usage: check_fidelity_test.sh SOURCE_ROOT}")
check="$(dirname "$(realpath "$0")")/check_fidelity.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-fidelity.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

fresh() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree"
    local folder
    for folder in docs platform formats game draw loop modern backends programs tools; do
        cp -r "$root/$folder" "$work/tree/"
    done
}
expect_failure() {  # $1: what was planted, $2: a word the report must hold
    local out
    if out=$(bash "$check" "$work/tree"); then
        echo "FAIL: passed with $1"
        failures=1
    elif ! grep -qF "$2" <<<"$out"; then
        echo "FAIL: $1 was reported without naming $2: $out"
        failures=1
    fi
}

fresh
bash "$check" "$work/tree" >/dev/null || { echo "FAIL: the tree as it is disagrees"; bash "$check" "$work/tree"; failures=1; }

fresh
sed -i 's/KEPT: row 0/row 0/' "$work/tree/game/settling.cpp"
expect_failure "a listed KEPT: comment removed" "game/settling.cpp"

fresh
printf '// MENDED: something nobody listed.\n' >>"$work/tree/game/board.cpp"
expect_failure "an unlisted MENDED: comment" "game/board.cpp"

fresh
sed -i 's/^## Mended faults$/## Mended faults\n\n- A fault mended somewhere unsaid./' "$work/tree/docs/FIDELITY.md"
expect_failure "an item without a file" "names no file"

fresh
sed -i 's/(`game\/fall.cpp`)/(`game\/no_such_file.cpp`)/' "$work/tree/docs/FIDELITY.md"
expect_failure "an item naming a missing file" "no_such_file.cpp"

[[ $failures -eq 0 ]] && echo PASS
exit "$failures"
