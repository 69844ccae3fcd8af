#!/usr/bin/env bash
# karvun.exe under Wine with a Japanese user locale (and with C's, English) shows its first start's help in
# that language: the help's panel in the window is nearest, by far, the page that karvun-overlay-shot draws
# in the same language (tests/windowed/language_pictures.sh). With KARVUN_LANGUAGE_SHOTS=DIR the pictures
# are kept there.
# Usage: languages_e2e.sh KARVUN_EXE LINUX_BUILD ASSETS_DIR
karvun=$(realpath "$1")
linux_build=$(realpath "$2")
assets=$(realpath "$3")
source "$(dirname "$0")/../windowed/windowed_common.sh"
source "$(dirname "$0")/../windowed/language_pictures.sh"
source "$(dirname "$0")/wine_common.sh"
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] || fail "run through tools/test_windows.sh, which sets up Wine"
unset KARVUN_FIRST_HELP  # the help opens by itself at a first start

make_audio_sink
make_language_pages "$linux_build/programs/karvun-sim" "$linux_build/tools/screenshot/karvun-overlay-shot" "$assets"
help_up() { [ "$(convert "$1" -format "%[fx:int(255*p{21,15}.r+0.5)],%[fx:int(255*p{21,15}.g+0.5)],%[fx:int(255*p{21,15}.b+0.5)]" info:)" = "255,204,64" ]; }

failed=0
while read -r locale code; do
    # A copy of its own: no settings.ini beside karvun.exe yet, a first start.
    game="$work/game-$code"
    mkdir -p "$game"
    cp -r "$assets/Bild" "$assets/Ton" "$game/"
    cp "$karvun" "$game/karvun.exe"
    cd "$game"
    start_group env HOME="$work/home" LC_ALL="$locale" wine karvun.exe >/dev/null 2>"$work/play-$code.err"
    pid=$started
    # Under a locale the X libraries lack, Wine names its windows only in _NET_WM_NAME, which a search by name
    # misses: the window is found by its class and its title read back.
    deadline=$(($(now_ms) + 15000))
    game_window=""
    until [ -n "$game_window" ] && [[ "$(xdotool getwindowname "$game_window" 2>/dev/null)" == カルヴン* ]]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "LC_ALL=$locale: no game's window (カルヴン...) within 15 s"
        kill -0 "$pid" 2>/dev/null || fail "LC_ALL=$locale: karvun.exe ended: $(cat "$work/play-$code.err")"
        sleep 0.05
        game_window=$(xdotool search --onlyvisible --class '^karvun\.exe$' 2>/dev/null || true)
        game_window=${game_window%%$'\n'*}
    done
    deadline=$(($(now_ms) + patience_ms))
    until client_origin "$game_window" && import -window root "$work/root.png" &&
        convert "$work/root.png" -crop "640x480+$ox+$oy" +repage "$work/shot-$code.png" && help_up "$work/shot-$code.png"; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "LC_ALL=$locale: no help's frame at (21, 15)"
        sleep 0.1
    done
    activate "$game_window"
    quit_with_escape "$pid"
    wait_for_exit "$pid" 10
    [ "$status" = 0 ] || fail "LC_ALL=$locale: karvun.exe ended with status $status: $(cat "$work/play-$code.err")"
    shows_language "$work/shot-$code.png" "$code" "Wine, LC_ALL=$locale" || failed=1
done <<LOCALES
ja_JP.UTF-8 ja
C en
LOCALES
if [ -n "${KARVUN_LANGUAGE_SHOTS:-}" ]; then
    mkdir -p "$KARVUN_LANGUAGE_SHOTS"
    cp "$work/shot-ja.png" "$KARVUN_LANGUAGE_SHOTS/wine-ja.png"
fi
[ "$failed" = 0 ] && echo "PASS: under Wine the help showed in the user locale's language"
exit "$failed"
