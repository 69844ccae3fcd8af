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
sed -i 's/KEPT(row-zero): row 0/row 0/' "$work/tree/game/settling.cpp"
expect_failure "a listed KEPT comment removed" "game/settling.cpp"

fresh
printf '// MENDED: something nobody listed.\n' >>"$work/tree/game/board.cpp"
expect_failure "a MENDED comment without an id" "game/board.cpp"

fresh
printf '// MENDED(nobody-listed): something nobody listed.\n' >>"$work/tree/game/board.cpp"
expect_failure "a MENDED comment whose id no item gives" "MENDED(nobody-listed)"

fresh
printf '// KEPT(row-zero): the same tag again.\n' >>"$work/tree/game/settling.cpp"
expect_failure "one tag twice in its file" "holds 2 comments"

fresh
printf '// KEPT(row-zero): the tag in a file its item does not name.\n' >>"$work/tree/game/board.cpp"
expect_failure "a tag in a file its item does not name" "does not name game/board.cpp"

fresh
sed -i 's/^## Mended faults$/## Mended faults\n\n- A fault mended somewhere unsaid (`game\/board.cpp`)./' "$work/tree/docs/FIDELITY.md"
expect_failure "an item without its tag" "does not start with"

fresh
sed -i 's/^## Mended faults$/## Mended faults\n\n- `MENDED(bottom-row)` The same id twice (`game\/fall.cpp`)./' "$work/tree/docs/FIDELITY.md"
expect_failure "two items with one id" "two items give MENDED(bottom-row)"

fresh
sed -i 's/^## Mended faults$/## Mended faults\n\n- `MENDED(unsaid)` A fault mended somewhere unsaid./' "$work/tree/docs/FIDELITY.md"
expect_failure "an item without a file" "names no file"

fresh
sed -i 's/(`game\/fall.cpp`)/(`game\/no_such_file.cpp`)/' "$work/tree/docs/FIDELITY.md"
expect_failure "an item naming a missing file" "no_such_file.cpp"

# A small tree of its own: five items, their five tags in one file. It agrees; without any one of the five
# tags it fails, naming that tag.
ids=(one two three four five)
small() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/docs" "$work/tree/game"
    {
        printf '# Fidelity\n\n## Kept on purpose\n\n- `KEPT(one)` Kept. (`game/rules.cpp`)\n\n## Mended faults\n\n'
        local id
        for id in "${ids[@]}"; do printf -- '- `MENDED(%s)` Mended. (`game/rules.cpp`)\n' "$id"; done
    } >"$work/tree/docs/FIDELITY.md"
    {
        printf '// KEPT(one): kept.\n'
        local id
        for id in "${ids[@]}"; do printf 'int %s = 0;  // MENDED(%s): mended.\n' "$id" "$id"; done
    } >"$work/tree/game/rules.cpp"
}
small
bash "$check" "$work/tree" >/dev/null || { echo "FAIL: the small tree disagrees"; bash "$check" "$work/tree"; failures=1; }
for id in "${ids[@]}"; do
    small
    sed -i "/MENDED($id)/d" "$work/tree/game/rules.cpp"
    expect_failure "one tag of five removed from a file" "MENDED($id) names game/rules.cpp"
done

[[ $failures -eq 0 ]] && echo PASS
exit "$failures"
