#!/usr/bin/env bash
# Runs karvun-soak in a scratch directory holding throwaway game files and its own ranking file.
# Usage: run_soak.sh KARVUN-SOAK [soak options...]
set -euo pipefail
soak=$(realpath "$1")
shift
scratch=$(mktemp -d "${TMPDIR:-/tmp}/karvun-soak.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
bash "$(dirname "$0")/../bad_assets/make_assets.sh" "$scratch"
cd "$scratch"
"$soak" "$@"
