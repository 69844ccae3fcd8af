#!/usr/bin/env bash
# The format check itself: a small tree of formatted files passes, and one badly indented file fails it,
# named. Usage: check_format_test.sh SOURCE_ROOT
set -uo pipefail
root=$(realpath "${1:?usage: check_format_test.sh SOURCE_ROOT}")
check="$(dirname "$(realpath "$0")")/check_format.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-format.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp "$root/.clang-format" "$work/"
mkdir -p "$work/game"
cp "$root/game/board.h" "$root/game/board.cpp" "$work/game/"
bash "$check" "$work" >/dev/null || { echo "FAIL: formatted files did not pass"; exit 1; }
printf 'int  Badly( int x ){\nreturn x;}\n' >"$work/game/bad.cpp"
if out=$(bash "$check" "$work"); then
    echo "FAIL: a badly formatted file passed"
    exit 1
fi
grep -q 'game/bad.cpp' <<<"$out" || { echo "FAIL: the file was not named: $out"; exit 1; }
echo PASS
