#!/usr/bin/env bash
# Makes the Windows installer karvun-<version>-windows-x64-setup.exe in build/windows with Debian's NSIS: a
# per-user installer (no administrator rights) into %LOCALAPPDATA%\Programs\Karvun, with a Start-menu
# shortcut and an entry in "Apps & features" with its uninstaller; the game it installs keeps its scores
# and settings in %APPDATA%\Karvun, which the uninstaller leaves. Cross-builds the windows preset first.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/windows/stage_game.sh
# The installer's mark beside karvun.exe: the installed game keeps its files in %APPDATA%\Karvun.
printf 'Karvun was installed here; its scores and settings are kept in %%APPDATA%%\\Karvun.\r\n' \
    >"$stage/$name/karvun.installed"
touch -d '2000-01-01 00:00:00' "$stage/$name/karvun.installed"
installer="$PWD/build/windows/$name-setup.exe"
rm -f "$installer"
makensis -V2 -INPUTCHARSET UTF8 -DVERSION="$version" -DSOURCE="$stage/$name" -DICON="$PWD/assets/icons/karvun.ico" \
    -DOUTFILE="$installer" tools/windows/karvun.nsi >&2
echo "$installer"
