#!/usr/bin/env bash
# The pipeline check itself: each planted early-exit reader is named with its file and line, and the safe
# forms beside them pass. Usage: check_pipes_test.sh
set -uo pipefail
check="$(dirname "$(realpath "$0")")/check_pipes.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-pipes.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

# Safe: the output captured first, readers that read to the end, || inside a test, exit only in END.
cat >"$work/safe.sh" <<'SAFE'
#!/usr/bin/env bash
set -euo pipefail
listing=$(unzip -l "$1")
grep -q 'Bild/Karvun.bmp' <<<"$listing" || exit 1
[[ $(xprop -root _NET_WM_ICON) == *'= 32, 32, '* ]] || true
count=$(grep -c x "$1" | sort -n | awk 'END { if (NR == 0) exit 1; print $1 }')
sed -n '1,20s/^/  stderr: /p' "$1" | tr -d '\r'
[ -n "$count" ] || [ -z "$count" ]
# a comment naming cmd | grep -q is not code
SAFE
bash "$check" "$work" >"$work/out" || { echo "FAIL: the safe forms did not pass: $(cat "$work/out")"; failures=$((failures + 1)); }
rm "$work/safe.sh"

# Each planted case alone in a tree: the check must fail and name FILE:LINE.
# The planted cases live in a text file, one after each "--- " line, so that the tree itself stays clean.
cases=()
while IFS= read -r -d '' text; do cases+=("$text"); done < <(awk '
    /^--- / { if (n++) printf "%s%c", text, 0; text = ""; next }
    { text = text (text == "" ? "" : "\n") $0 }
    END { if (n) printf "%s%c", text, 0 }' "$(dirname "$0")/data/planted_pipes.txt")
[[ ${#cases[@]} -ge 10 ]] || { echo "FAIL: only ${#cases[@]} planted cases read"; exit 1; }
for text in "${cases[@]}"; do
    rm -rf "$work/tree"
    mkdir -p "$work/tree/tools"
    printf '#!/usr/bin/env bash\nset -euo pipefail\n\n%s\n' "$text" >"$work/tree/tools/planted.sh"
    if bash "$check" "$work/tree" >"$work/out"; then
        echo "FAIL: passed with: $text"
        failures=$((failures + 1))
    elif ! grep -q '^tools/planted.sh:4: \|^./tools/planted.sh:4: ' "$work/out"; then
        echo "FAIL: not named as tools/planted.sh:4 for: $text ($(cat "$work/out"))"
        failures=$((failures + 1))
    fi
done
# A script without the .sh suffix counts by its first line.
rm -rf "$work/tree"
mkdir -p "$work/tree/.ci"
printf '#!/usr/bin/env bash\n%s\n' "${cases[0]}" >"$work/tree/.ci/run"
bash "$check" "$work/tree" >"$work/out" && { echo "FAIL: a script named by its shebang was not checked"; failures=$((failures + 1)); }
[[ $failures -eq 0 ]] || exit 1
echo "PASS: ${#cases[@]} planted readers refused, the safe forms accepted"
