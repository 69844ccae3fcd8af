#!/usr/bin/env bash
# shellcheck disable=SC2016  # the planted scripts hold their own $1, unexpanded
# The scripts' check itself: a tree of sound scripts passes, and a shell script or a JavaScript file that
# does not parse fails, named. Usage: check_scripts_test.sh
set -uo pipefail
check="$(dirname "$(realpath "$0")")/check_scripts.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-scripts.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
plant() {
    rm -rf "$work/tree"
    mkdir -p "$work/tree/tools" "$work/tree/backends/web"
    printf '#!/usr/bin/env bash\nset -euo pipefail\necho "$1"\n' >"$work/tree/tools/fine.sh"
    printf 'var x = [1, 2];\nfunction f(a) { return a + x.length; }\n' >"$work/tree/backends/web/fine.js"
}
plant
bash "$check" "$work/tree" >"$work/out" || { echo "FAIL: sound scripts did not pass: $(cat "$work/out")"; failures=$((failures + 1)); }
for broken in 'tools/broken.sh|if [ -n "$1" ]; then echo x' 'backends/web/broken.js|function f( { return 1; }'; do
    plant
    file=${broken%%|*}
    printf '%s\n' "${broken#*|}" >"$work/tree/$file"
    if bash "$check" "$work/tree" >"$work/out" 2>&1; then
        echo "FAIL: passed with $file"
        failures=$((failures + 1))
    elif ! grep -qxF "FAIL: $file" "$work/out"; then
        echo "FAIL: $file not named: $(cat "$work/out")"
        failures=$((failures + 1))
    fi
done
[[ $failures -eq 0 ]] && echo "the check passes sound scripts and names a broken shell script and a broken JavaScript file"
exit $((failures > 0))
