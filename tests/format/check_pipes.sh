#!/usr/bin/env bash
# No shell pipeline of the tree ends in a reader that may stop before its input does (grep -q, -l or -m,
# head, read, awk with an exit before its END, sed's q). Under pipefail the writer then dies of SIGPIPE and
# the whole pipeline fails although the reader found what it looked for, now and then, and more often on a
# small machine. Capture the output in a variable or a file and test that instead.
# Prints each such line as FILE:LINE: TEXT and fails when there is one. Usage: check_pipes.sh SOURCE_ROOT
set -uo pipefail
root=${1:?usage: check_pipes.sh SOURCE_ROOT}
# shellcheck source=tests/format/tree_files.sh
source "$(dirname "$(realpath "$0")")/tree_files.sh"
cd "$root" || exit 2
mapfile -t candidates < <(tree_files)
files=()
for file in "${candidates[@]}"; do
    if [[ $file == *.sh ]]; then
        files+=("$file")
    elif [[ $file != *.* ]]; then
        IFS= read -r first <"$file" 2>/dev/null || first=""
        [[ $first == '#!'*sh* ]] && files+=("$file")
    fi
done
[[ ${#files[@]} -gt 0 ]] || { echo "no shell scripts under $root"; exit 1; }

# Lines continued with a trailing | or \ are joined first, so that a reader on the next line is seen.
found=$(awk '
    function check(text, where,    rest, reader, cut, early) {
        rest = text
        while (match(rest, /(^|[^|])\|[ \t]*/)) {
            reader = substr(rest, RSTART + RLENGTH)
            rest = reader
            cut = match(reader, /[|]/)
            early = 0
            if (reader ~ /^grep[ \t]/) {
                head_ = cut ? substr(reader, 1, RSTART - 1) : reader
                early = head_ ~ /[ \t]-[A-Za-z]*[qlm]/ || head_ ~ /--(quiet|silent|max-count|files-with-matches)/
            } else if (reader ~ /^head([ \t;)&]|$)/ || reader ~ /^read([ \t;)&]|$)/) {
                early = 1
            } else if (reader ~ /^awk[ \t]/) {
                e = index(reader, "exit"); n = index(reader, "END")
                early = e > 0 && (n == 0 || e < n)
            } else if (reader ~ /^sed[ \t]/) {
                head_ = cut ? substr(reader, 1, RSTART - 1) : reader
                early = head_ ~ /[0-9$\/;][ \t]*q([ \t;\047"}]|$)/
            }
            if (early) { print where ": " text; return }
        }
    }
    FNR == 1 { joined = ""; start = 0 }
    {
        line = $0
        if (joined == "" && line ~ /^[ \t]*#/) next
        if (joined == "") start = FNR
        if (line ~ /\\$/) { joined = joined substr(line, 1, length(line) - 1) " "; next }
        if (line ~ /\|[ \t]*$/ && line !~ /\|\|[ \t]*$/) { joined = joined line " "; next }
        check(joined line, FILENAME ":" start)
        joined = ""
    }' "${files[@]}")
if [[ -n $found ]]; then
    echo "pipelines whose reader may stop early (capture the output, then test it):"
    printf '%s\n' "$found"
    exit 1
fi
echo "${#files[@]} shell scripts without an early-exit reader in a pipeline"
