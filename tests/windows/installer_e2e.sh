#!/usr/bin/env bash
# The Windows installer under Wine: its pages in the user's language; a silent install (/S) puts the game
# into %LOCALAPPDATA%\Programs\Karvun with a Start-menu shortcut and one "Apps & features" entry (its size
# given), the folder remembered; the shortcut starts the game, whose scores go to %APPDATA%\Karvun\Karvun.dat;
# with the game running a silent install and a silent uninstall end with status 2 and change nothing; a
# second folder is refused the same way; a silent uninstall removes the program even with a recording and a
# log left beside it, and the Programs folder it made, and leaves the scores.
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
parent_existed=no
[ -d "$(dirname "$program")" ] && parent_existed=yes
# The installed files' fingerprint: names, sizes and contents.
fingerprint() { (cd "$program" 2>/dev/null && find . -type f -print0 | sort -z | xargs -0 sha256sum); }

# The pages in the user's language (Wine takes it from LC_ALL), from NSIS's own language files: the window's
# title as each gives it (compared as xdotool reads it back: a search by a name outside Latin-1 finds nothing
# in Wine's windows). The installer is ended on its first page, before it has changed anything.
while IFS='|' read -r lang title; do
    start_group env LC_ALL="$lang" wine "$setup" </dev/null
    shown=""
    deadline=$(($(now_ms) + 15000))
    while [ "${shown% }" != "$title" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "LC_ALL=$lang: no installer window \"$title\" within 15 s (${shown:-none})"
        kill -0 "$started" 2>/dev/null || fail "LC_ALL=$lang: the installer ended before its window appeared"
        sleep 0.05
        window=$(xdotool search --onlyvisible --name '^Karvun|Karvun ?$' 2>/dev/null || true)
        [ -n "$window" ] && shown=$(xdotool getwindowname "${window%%$'\n'*}" 2>/dev/null || true)
    done
    kill -TERM -- "-$started"
    wait_for_exit "$started" 10
    echo "LC_ALL=$lang: the installer's window is \"$title\""
done <<TITLES
C|Karvun Setup
ja_JP.UTF-8|Karvun セットアップ
de_DE.UTF-8|Installation von Karvun
fr_FR.UTF-8|Installation de Karvun
es_ES.UTF-8|Instalación de Karvun
TITLES
[ ! -e "$program" ] || fail "an installer ended on its first page installed something"

wine "$setup" /S >/dev/null 2>&1 || fail "the silent install ended with status $?"
for file in karvun.exe Bild/Karvun.bmp Bild/Ranking.bmp Ton/ball01.wav how-to-play.txt how-to-play.ja.txt \
    how-to-play.de.txt how-to-play.fr.txt how-to-play.es.txt uninstall.exe; do
    [ -f "$program/$file" ] || fail "not installed: $file"
done
[ -f "$shortcut" ] || fail "no Start-menu shortcut"
entry=$(wine reg query "$key" /v UninstallString 2>/dev/null || true)
[[ $entry == *'Programs\Karvun\uninstall.exe'* ]] || fail "no uninstall entry: $entry"
remembered=$(wine reg query 'HKCU\Software\Karvun' /v InstallDir 2>/dev/null || true)
[[ $remembered == *'Programs\Karvun'* ]] || fail "the install folder is not remembered: $remembered"
size=$(wine reg query "$key" /v EstimatedSize 2>/dev/null | sed -n 's/.*REG_DWORD *0x\([0-9a-fA-F]*\).*/\1/p')
on_disk=$(du -sk --apparent-size "$program" | cut -f1)
[ -n "$size" ] && [ $((16#$size)) -gt $((on_disk / 2)) ] && [ $((16#$size)) -le $((on_disk * 2)) ] ||
    fail "EstimatedSize ${size:-none} (KiB, hexadecimal) is not the program's $on_disk KiB"
echo "installed into %LOCALAPPDATA%\\Programs\\Karvun, with the shortcut, the uninstall entry (EstimatedSize $((16#$size)) KiB) and the folder remembered"

# Another folder is refused while this install stands: status 2, nothing made there, the entry as it was.
other="$WINEPREFIX/drive_c/Other/Karvun"
entry_before=$(wine reg query "$key" 2>&1)
status=0
wine "$setup" /S "/D=C:\Other\Karvun" >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "a second folder's silent install ended with status $status, not 2"
[ ! -e "$other" ] || fail "the second folder's install made $other: $(ls -R "$other")"
[ "$(wine reg query "$key" 2>&1)" = "$entry_before" ] || fail "the refused install changed the uninstall entry"
echo "a second folder refused: status 2, nothing made, the entry unchanged"

# The shortcut starts the game (Wine's start hands it on and returns); a game's score goes to
# %APPDATA%\Karvun.
start_group env HOME="$work/home" wine start "$(winepath -w "$shortcut")"
launcher=$started
deadline=$(($(now_ms) + 15000))
game_window=""
until [ -n "$game_window" ]; do
    [ "$(now_ms)" -lt "$deadline" ] || fail "the shortcut started no game window"
    sleep 0.05
    game_window=$(xdotool search --onlyvisible --name '^カルヴン Karvun$' 2>/dev/null || true)
    game_window=${game_window%%$'\n'*}
done
pid=$(xdotool getwindowpid "$game_window")
wait_for_frames 30
activate "$game_window"
tap space
land_discs_until_heard 10 0

# With the game running, neither a silent install nor a silent uninstall touches anything: status 2 each.
# The uninstaller runs in place (_?=), so that its own status is the one seen.
before=$(fingerprint)
status=0
wine "$setup" /S >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "the silent install with the game running ended with status $status, not 2"
status=0
wine "$program/uninstall.exe" /S "_?=$(winepath -w "$program")" >/dev/null 2>&1 || status=$?
[ "$status" = 2 ] || fail "the silent uninstall with the game running ended with status $status, not 2"
[ "$(fingerprint)" = "$before" ] || fail "the installed files changed while the game ran"
[ -f "$shortcut" ] || fail "the shortcut went while the game ran"
[ "$(wine reg query "$key" 2>&1)" = "$entry_before" ] || fail "the uninstall entry changed while the game ran"
echo "with the game running: the silent install and uninstall ended with status 2, nothing changed"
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

# A recording and a log left beside the game by the player's runs: they go with it.
printf '# karvun key script\n10\n' >"$program/mine.keys"
printf 'karvun: a note\r\n' >"$program/karvun.log"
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
parent_said="the Programs folder was there before, and stays"
if [ "$parent_existed" = no ]; then
    [ ! -e "$(dirname "$program")" ] || fail "the Programs folder the install made is still there"
    parent_said="the Programs folder it made gone"
fi
remembered=$(wine reg query 'HKCU\Software\Karvun' 2>&1 || true)
[[ $remembered != *InstallDir* ]] || fail "the remembered folder outlived the uninstall"
echo "uninstalled: the program (with a recording and a log left there), its shortcut and entry gone, $parent_said, the scores kept"
echo PASS
