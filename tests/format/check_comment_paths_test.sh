#!/usr/bin/env bash
# The comment-path check itself: a tree whose comments name only paths that exist passes (a line number, the
# sentence's punctuation, a pattern and a path in code are not read as missing), and each planted stale path
# fails with its file, line and path named. Usage: check_comment_paths_test.sh
set -uo pipefail
check="$(dirname "$(realpath "$0")")/check_comment_paths.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-comment-paths.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

plant() {  # a fresh tree with the files that exist, then the planted file
    rm -rf "$work/tree"
    mkdir -p "$work/tree/modern" "$work/tree/backends/sdl" "$work/tree/tests"
    echo '// The options.' >"$work/tree/modern/options.h"
    echo '// The window.' >"$work/tree/backends/sdl/window_sdl.cpp"
}

plant
cat >"$work/tree/modern/fine.cpp" <<'FINE'
// The screen's lines (modern/options.h: the table), the window of backends/sdl/, and backends/sdl.
// See modern/options.h:12-40, or modern/options.h:3; every modern/*.cpp and backends/{sdl,win32}/ too.
// One per language: modern/options.LL.h.
const char* kPath = "modern/gone.h";  // a string is not a comment: modern/options.h.
FINE
cat >"$work/tree/tests/fine.sh" <<'FINE'
#!/usr/bin/env bash
# Runs backends/sdl/window_sdl.cpp's game (see modern/options.h).
echo "${#list[@]} modern/gone.sh"
FINE
bash "$check" "$work/tree" >"$work/out" ||
    { echo "FAIL: a tree of existing paths did not pass: $(cat "$work/out")"; failures=$((failures + 1)); }

# Each planted stale path alone: FILE:LINE: PATH.
while IFS='|' read -r file line text expected; do
    plant
    mkdir -p "$work/tree/$(dirname "$file")"
    { for ((i = 1; i < line; i++)); do echo '// filler'; done; echo "$text"; } >"$work/tree/$file"
    if bash "$check" "$work/tree" >"$work/out"; then
        echo "FAIL: passed with $file: $text"
        failures=$((failures + 1))
    elif ! grep -qxF "$file:$line: $expected" "$work/out"; then
        echo "FAIL: $file:$line: $expected not named: $(cat "$work/out")"
        failures=$((failures + 1))
    fi
done <<'PLANTED'
modern/a.cpp|1|// The keys (platform/headless/key_script.h).|platform/headless/key_script.h
modern/b.h|3|    int x;  // as backends/sdl/gone_sdl.cpp:40 draws it.|backends/sdl/gone_sdl.cpp
programs/c.cpp|2|// Linked into platform/sdl, the game on Linux.|platform/sdl
tests/d.sh|2|# Needs tools/missing.sh, then modern/options.h.|tools/missing.sh
cmake/e.cmake|1|# As docs/GONE.md says.|docs/GONE.md
backends/web/f.js|4|  // the record of backends/web/pads.h|backends/web/pads.h
PLANTED
[[ $failures -eq 0 ]] && echo "the check passes a tree of existing paths and names each of 6 planted stale paths"
exit $((failures > 0))
