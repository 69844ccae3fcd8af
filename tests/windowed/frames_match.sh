#!/usr/bin/env bash
# With every assist off the window shows the game's own picture: at several moments of a replay of the long
# key script, the window's picture is, pixel for pixel, karvun-screenshot's drawing of a frame presented
# while the shot was taken, from the simulator's sprite trace of the same keys.
# Usage: frames_match.sh KARVUN KARVUN_SIM KARVUN_SCREENSHOT KEYS ASSETS_DIR
karvun=$(realpath "$1")
sim=$(realpath "$2")
screenshot=$(realpath "$3")
keys=$(realpath "$4")
assets=$(realpath "$5")
source "$(dirname "$0")/windowed_common.sh"

start_xvfb
make_game_dir "$assets"
cd "$work/game"
last=2800
"$sim" --keys "$keys" --frames $((last + 200)) --trace --sprites >"$work/trace.txt"
rm -f Karvun.dat

start_game SDL_AUDIODRIVER=dummy "$karvun" --replay "$keys"
wait_for_window "$pid"
game_window=$window
shots=()
for target in 120 900 1800 $last; do
    wait_for_frames $((target - $(frames_shown)))
    before=$(frames_shown)
    import -window "$game_window" "$work/shot-$target.png"
    after=$(frames_shown)
    shots+=("$target $before $after")
done
kill -TERM "$pid"
wait_for_exit "$pid" 10

for entry in "${shots[@]}"; do
    read -r target before after <<<"$entry"
    matched=""
    for frame in $(seq $((before - 8)) $((after + 3))); do
        "$screenshot" --assets . --trace "$work/trace.txt" "$frame" "$work/frame.png"
        if [ "$(compare -metric AE "$work/shot-$target.png" "$work/frame.png" null: 2>&1 || true)" = 0 ]; then
            matched=$frame
            break
        fi
    done
    [ -n "$matched" ] || fail "the window's picture near frame $target ($before to $after presented) is no frame of the trace"
    echo "presents $before to $after: the window shows the trace's frame $matched exactly"
done
echo PASS
