#!/usr/bin/env bash
# The Windows installer under Wine: a silent install (/S) puts the game into %LOCALAPPDATA%\Programs\Karvun
# with a Start-menu shortcut and an "Apps & features" entry; the shortcut starts the game, whose scores go
# to %APPDATA%\Karvun\Karvun.dat; a silent uninstall removes the program and leaves the scores.
# Usage: installer_e2e.sh SETUP_EXE (made by tools/installer_windows.sh)
[ -f "$1" ] || { echo "FAIL: no installer $1: tools/installer_windows.sh makes it" >&2; exit 1; }
setup=$(realpath "$1")
source "$(dirname "$0")/../windowed/windowed_common.sh"
source "$(dirname "$0")/wine_common.sh"
[ -n "${WINEPREFIX:-}" ] && [ -n "${DISPLAY:-}" ] || fail "run through tools/test_windows.sh, which sets up Wine"
make_audio_sink

user="$WINEPREFIX/drive_c/users/$(id -un)"
program="$user/AppData/Local/Programs/Karvun"
scores="$user/AppData/Roaming/Karvun"
shortcut="$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Karvun.lnk"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Karvun'
rm -rf "$program" "$scores"

wine "$setup" /S >/dev/null 2>&1 || fail "the silent install ended with status $?"
for file in karvun.exe Bild/Karvun.bmp Bild/Ranking.bmp Ton/ball01.wav how-to-play.txt uninstall.exe; do
    [ -f "$program/$file" ] || fail "not installed: $file"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
entry=$(wine reg query "$key" /v UninstallString 2>/dev/null || true)
[[ $entry == *'Programs\Karvun\uninstall.exe'* ]] || fail "no uninstall entry: $entry"
echo "installed into %LOCALAPPDATA%\\Programs\\Karvun, with the shortcut and the uninstall entry"

# The shortcut starts the game (Wine's start hands it on and returns); a game's score goes to
# %APPDATA%\Karvun.
start_group env HOME="$work/home" wine start "$(winepath -w "$shortcut")"
launcher=$started
deadline=$(($(now_ms) + 15000))
game_window=""
until [ -n "$game_window" ]; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "the shortcut started no game window"
    sleep 0.05
    game_window=$(xdotool search --onlyvisible --name '^カルヴン$' 2>/dev/null || true)
    game_window=${game_window%%$'\n'*}
done
pid=$(xdotool getwindowpid "$game_window")
wait_for_frames 30
activate "$game_window"
tap space
land_discs_until_heard 10 0
wine taskkill /im karvun.exe >/dev/null 2>&1
deadline=$(($(now_ms) + 15000))
while kill -0 "$pid" 2>/dev/null; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "the game started by the shortcut did not end after its close"
    sleep 0.05
done
wait "$launcher" 2>/dev/null || true
grep -q '^\[Ranking\]' "$scores/Karvun.dat" 2>/dev/null || fail "no Karvun.dat in %APPDATA%\\Karvun"
[ ! -e "$program/Karvun.dat" ] || fail "the installed game kept its scores beside itself"
ranking=$(tr '\r\n' '  ' <"$scores/Karvun.dat")
echo "started by the shortcut; the scores in %APPDATA%\\Karvun\\Karvun.dat: $ranking"

# The silent uninstall runs from a copy of itself: waited for until the program's folder is gone.
wine "$program/uninstall.exe" /S >/dev/null 2>&1 || fail "the silent uninstall ended with status $?"
deadline=$(($(now_ms) + 20000))
while [ -e "$program" ]; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "the program's folder is still there: $(ls -R "$program")"
    sleep 0.1
done
[ ! -e "$shortcut" ] || fail "the shortcut is still there"
entry=$(wine reg query "$key" 2>&1 || true)
[[ $entry != *UninstallString* ]] || fail "the uninstall entry is still there"
[ "$(tr '\r\n' '  ' <"$scores/Karvun.dat")" = "$ranking" ] || fail "the scores did not survive the uninstall"
echo "uninstalled: the program, its shortcut and entry gone, the scores kept"
echo PASS
