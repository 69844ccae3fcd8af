#!/usr/bin/env bash
# Runs a test program in a scratch copy of the game's files, in a private virtual X server, with no sound.
# Usage: in_game_dir.sh ASSETS_DIR COMMAND [ARGS...]
assets=$(realpath "$1")
shift
source "$(dirname "$0")/windowed_common.sh"
start_xvfb
make_game_dir "$assets"
cd "$work/game"
SDL_AUDIODRIVER=dummy timeout 120 "$@"
