#!/usr/bin/env bash
# Where karvun.exe keeps its scores, under Wine with the game's folder truly unwritable (Wine and its server
# run without the capabilities that let root write anywhere): the scores and settings go to
# %APPDATA%\Karvun, the game's folder gains nothing, and a save that fails there too is told in a box, as is
# a settings file that cannot be written. The help's last page names the folder in use: beside karvun.exe in
# a folder that can be written, %APPDATA%\Karvun otherwise (KARVUN_HELP_SHOTS=DIR keeps both pictures there).
# Then the first window at 192 dpi. Run last of the stage: it restarts the stage's Wine server.
# Usage: places_e2e.sh KARVUN_EXE ASSETS_DIR
karvun=$(realpath "$1")
assets=$(realpath "$2")
source "$(dirname "$0")/../windowed/windowed_common.sh"
source "$(dirname "$0")/wine_common.sh"
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] || fail "run through tools/test_windows.sh, which sets up Wine"
[ "$(id -u)" = 0 ] || fail "needs root, to drop the capabilities that write anywhere"

make_game_dir "$assets"
make_audio_sink
game="$work/Program Files/Karvun"
mkdir -p "$work/Program Files"
mv "$work/game" "$game"
cp "$karvun" "$game/karvun.exe"
chmod -R a-w "$game"
listing=$(ls -A "$game")
unprivileged=(setpriv --bounding-set -dac_override,-dac_read_search,-fowner --)
appdata="$WINEPREFIX/drive_c/users/$(id -un)/AppData/Roaming/Karvun"

# The stage's server goes; one without the capabilities serves every program of this test.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
start_group "${unprivileged[@]}" wineserver -f -p
restore_server() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    # The stage's own server again, for whatever runs after this test, with nothing of ours held open.
    setsid wineserver -f -p </dev/null >/dev/null 2>&1 &
}
trap 'restore_server; cleanup' EXIT
"${unprivileged[@]}" touch "$game/probe" 2>/dev/null && fail "the game's folder can be written all the same"
"${unprivileged[@]}" touch "$work/probe" || fail "the scratch folder cannot be written without the capabilities"

run() {  # $1: stderr file, then karvun.exe's arguments; $exe: the one to start, the unwritable folder's by default
    local err=$1
    shift
    start_game HOME="$work/home" "${unprivileged[@]}" wine "${exe:-$game/karvun.exe}" "$@" 2>"$err"
    wait_for_named_window 'カルヴン Karvun' "$pid"
    game_window=$window
    client_origin "$game_window"
}

# The help's last page over the game, into $work/$1.png: F1 opens the help at its first page (its frame's
# accent in the corner), Left turns back to the last; the picture, cut to the game's 640 x 480, goes to
# $KARVUN_HELP_SHOTS/help-7-windows-$1.png too when that names a folder.
help_last_page() {
    local deadline=$(($(now_ms) + patience_ms))
    activate "$game_window"
    tap F1
    until shot_now first-page && [ "$(pixel first-page 21 15)" = "255,204,64" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "F1 showed no help"
        sleep 0.1
    done
    tap Left
    until shot_now "$1" && [ "$(crop_sig "$1" 20 14 600 452)" != "$(crop_sig first-page 20 14 600 452)" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "Left did not turn the help to its last page"
        sleep 0.1
    done
    crop "$1" 0 0 640 480 "$1-picture"
    if [ -n "${KARVUN_HELP_SHOTS:-}" ]; then
        convert "$work/$1-picture.png" -strip -define png:compression-level=9 "$KARVUN_HELP_SHOTS/help-7-windows-$1.png"
    fi
}

# ===== The portable form: a folder that can be written keeps the scores beside karvun.exe =====
portable="$work/portable"
mkdir -p "$portable"
cp -r "$assets/Bild" "$assets/Ton" "$portable/"
cp "$karvun" "$portable/karvun.exe"
cd "$portable"
exe="$portable/karvun.exe" run "$work/portable.err"
wait_for_frames 30
help_last_page portable
wine taskkill /im karvun.exe >/dev/null 2>&1
wait_for_exit "$pid" 10
[ -f "$portable/Karvun.dat" ] || fail "the portable game kept no Karvun.dat beside karvun.exe: $(ls -A "$portable")"

# ===== The scores and settings in %APPDATA%\Karvun =====
rm -rf "$appdata"
cd "$work"
run "$work/play.err" --verbose
wait_for_frames 30
activate "$game_window"
tap space
land_discs_until_heard 10 0
for _ in 1 2; do tap minus; done
wine taskkill /im karvun.exe >/dev/null 2>&1
wait_for_exit "$pid" 10
[ "$status" = 0 ] || fail "status $status: $(cat "$work/play.err")"
grep -q 'AppData\\Roaming\\Karvun, as the game.s folder cannot be written' "$work/play.err" ||
    fail "the verbose note does not say where the scores went: $(cat "$work/play.err")"
grep -q '^\[Ranking\]' "$appdata/Karvun.dat" 2>/dev/null || fail "no ranking in $appdata: $(ls -la "$appdata" 2>&1)"
grep -q '^volume=8'$'\r''$' "$appdata/settings.ini" || fail "no settings in $appdata: $(cat "$appdata/settings.ini" 2>&1)"
[ "$(ls -A "$game")" = "$listing" ] || fail "the game's folder gained files: $(ls -A "$game")"
echo "unwritable folder: $(tr '\r\n' '  ' <"$appdata/Karvun.dat")and settings.ini in %APPDATA%\\Karvun"

# ===== The help's last page in the installed form names %APPDATA%\Karvun, not the game's folder =====
run "$work/help.err"
wait_for_frames 30
help_last_page appdata
wine taskkill /im karvun.exe >/dev/null 2>&1
wait_for_exit "$pid" 10
# The lines under "This game keeps them in:", the scores' file and the settings' file.
line_sig() { convert "$work/$1-picture.png" -crop "560x16+40+$2" +repage -format '%#' info:; }
for y in 156 284; do
    [ "$(line_sig portable "$y")" != "$(line_sig appdata "$y")" ] ||
        fail "the help's last page shows the same folder (line at $y) in the portable and the installed form"
done
echo "the help's last page names the folder in use: beside karvun.exe, and %APPDATA%\\Karvun"

# ===== A save that fails there too is told in a box after the game =====
rm -f "$appdata/Karvun.dat"
chmod a-w "$appdata"
run "$work/failed.err"
wait_for_frames 30
wine taskkill /im karvun.exe >/dev/null 2>&1
wait_for_named_window 'Karvun' "$pid"
xdotool windowfocus --sync "$window" key Return
wait_for_exit "$pid" 10
chmod u+w "$appdata"
[ "$status" = 0 ] || fail "status $status after a failed save"
grep -q 'karvun: the ranking could not be saved in .*Karvun.dat' "$work/failed.err" ||
    fail "no line for the failed save: $(cat "$work/failed.err")"
said=$(grep 'could not be saved' "$work/failed.err")
echo "failed save: ${said%%$'\n'*}, and a box after the game"

# ===== A settings file that cannot be written is told in a box too, as a failed ranking save is =====
chmod a-w "$appdata/settings.ini"
before=$(cat "$appdata/settings.ini")
run "$work/settings.err"
wait_for_frames 30
activate "$game_window"
tap minus
wine taskkill /im karvun.exe >/dev/null 2>&1
wait_for_named_window 'Karvun' "$pid"
xdotool windowfocus --sync "$window" key Return
wait_for_exit "$pid" 10
chmod u+w "$appdata/settings.ini"
[ "$status" = 0 ] || fail "status $status after a failed settings save"
grep -q 'karvun: the settings could not be written to .*settings.ini: the file is read-only' "$work/settings.err" ||
    fail "no line for the failed settings save: $(cat "$work/settings.err")"
[ "$(cat "$appdata/settings.ini")" = "$before" ] || fail "the read-only settings file was changed"
echo "failed settings save: $(grep 'settings could not' "$work/settings.err"), and a box after the game"

# ===== 192 dpi: the first window twice the picture, crisp =====
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 192 /f >/dev/null 2>&1
rm -f "$appdata/settings.ini"
run "$work/dpi.err" --no-sound
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
[ "$cw x $ch" = "1280 x 960" ] || fail "at 192 dpi the first window is $cw x $ch, not 1280 x 960"
wait_for_frames 10
shot dpi
# Point-sampled: each pixel of the picture is a 2 x 2 block of one colour.
convert "$work/dpi.png" -crop "1280x960+$ox+$oy" +repage -sample 50% -sample 200% "$work/dpi-blocks.png"
convert "$work/dpi.png" -crop "1280x960+$ox+$oy" +repage "$work/dpi-client.png"
differing=$(compare -metric AE "$work/dpi-client.png" "$work/dpi-blocks.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "the picture at 192 dpi is not point-sampled: $differing pixels differ from 2 x 2 blocks"
wine taskkill /im karvun.exe >/dev/null 2>&1
wait_for_exit "$pid" 10
echo "192 dpi: the first window is $cw x $ch, every pixel of the picture a 2 x 2 block"
echo PASS
