#!/usr/bin/env bash
# The game started in a window under LANG=C, ja_JP.UTF-8, de_DE.UTF-8, fr_FR.UTF-8 and es_ES.UTF-8 shows its
# first start's help in that language: the help's panel in the window is, of the five languages' pictures of
# that page (karvun-overlay-shot over the simulator's first frames), nearest the one of its own language, by
# far. With KARVUN_LANGUAGE_SHOTS=DIR the window's pictures are kept there.
# Usage: languages.sh KARVUN KARVUN_SIM KARVUN_OVERLAY_SHOT ASSETS_DIR
karvun=$(realpath "$1")
sim=$(realpath "$2")
overlay_shot=$(realpath "$3")
assets=$(realpath "$4")
source "$(dirname "$0")/windowed_common.sh"
source "$(dirname "$0")/language_pictures.sh"
unset KARVUN_FIRST_HELP  # the help opens by itself at a first start: the picture of each language
export SDL_AUDIODRIVER=dummy

start_xvfb
make_game_dir "$assets"
make_language_pages "$sim" "$overlay_shot" "$assets"
cd "$work/game"
help_up() { [ "$(convert "$1" -format "%[fx:int(255*p{21,15}.r+0.5)],%[fx:int(255*p{21,15}.g+0.5)],%[fx:int(255*p{21,15}.b+0.5)]" info:)" = "255,204,64" ]; }

failed=0
i=0
for lang in C ja_JP.UTF-8 de_DE.UTF-8 fr_FR.UTF-8 es_ES.UTF-8; do
    code=${language_codes[$i]}
    i=$((i + 1))
    # A first start: no settings file yet, so the help opens over the first frame.
    start_group env -u LANGUAGE -u LC_ALL -u LC_MESSAGES LANG="$lang" XDG_CONFIG_HOME="$work/config-$code" \
        "$karvun" 2>"$work/play-$code.err"
    pid=$started
    wait_for_window "$pid"
    game_window=$window
    deadline=$(($(now_ms) + patience_ms))
    until import -window "$game_window" "$work/shot-$code.png" 2>/dev/null && help_up "$work/shot-$code.png"; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "LANG=$lang: no help's frame at (21, 15)"
        sleep 0.1
    done
    xdotool windowfocus --sync "$game_window"
    quit_with_escape "$pid"
    wait_for_exit "$pid" 10
    [ "$status" = 0 ] || fail "LANG=$lang: karvun ended with status $status: $(cat "$work/play-$code.err")"
    shows_language "$work/shot-$code.png" "$code" "LANG=$lang" || failed=1
done
if [ -n "${KARVUN_LANGUAGE_SHOTS:-}" ]; then
    mkdir -p "$KARVUN_LANGUAGE_SHOTS"
    for code in "${language_codes[@]}"; do cp "$work/shot-$code.png" "$KARVUN_LANGUAGE_SHOTS/windowed-$code.png"; done
fi
[ "$failed" = 0 ] && echo "PASS: each of the five starts showed the help in its own language"
exit "$failed"
