# shellcheck shell=bash
# Sourced by the tree's checks. tree_files: the files of the tree at the current directory, one a line, each
# relative to it and none under build/: git's own (tracked, and new ones not ignored) in a work tree, else
# every file there.
tree_files() {
    local file
    if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
        git ls-files --cached --others --exclude-standard
    else
        find . -path ./build -prune -o -type f -print
    fi | while IFS= read -r file; do
        file=${file#./}
        [[ -f $file && $file != build/* ]] && printf '%s\n' "$file"
    done
}
