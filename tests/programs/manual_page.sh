#!/usr/bin/env bash
# The manual page renders without a warning and describes every option that karvun --help lists: an option
# added to the command line needs its paragraph in dist/karvun.6.in too.
# Usage: manual_page.sh KARVUN_EXECUTABLE CONFIGURED_MANUAL_PAGE
set -euo pipefail
karvun=$1
page=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-manual.XXXXXX")
trap 'rm -rf "$work"' EXIT
MANWIDTH=80 man --warnings -l -P cat "$page" >"$work/man.txt" 2>"$work/man.err" || {
    echo "FAIL: man -l $page: $(cat "$work/man.err")" >&2
    exit 1
}
[ ! -s "$work/man.err" ] || { echo "FAIL: man -l warned: $(cat "$work/man.err")" >&2; exit 1; }
options=$("$karvun" --help | sed -n '/^Options:/,/^$/p' | grep -o '^  --[a-z-]*')
[ -n "$options" ] || { echo "FAIL: karvun --help lists no options" >&2; exit 1; }
failed=0
for option in $options; do
    if ! grep -qF -- "$option" "$work/man.txt"; then
        echo "FAIL: dist/karvun.6.in does not describe $option" >&2
        failed=1
    fi
done
[ "$failed" = 0 ] && echo "PASS: $(echo $options)"
exit "$failed"
