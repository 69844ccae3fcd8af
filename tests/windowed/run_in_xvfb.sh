#!/usr/bin/env bash
# Runs a command in a private virtual X server and ends everything it started.
# Usage: run_in_xvfb.sh COMMAND [ARGS...]
source "$(dirname "$0")/windowed_common.sh"
start_xvfb
cd "$work"
timeout 120 "$@"
