#!/usr/bin/env bash
# The real karvun's command line: exit status and first line for --help, --version and bad options, with no
# display at all, so that an attempt to open a window would fail and show; in the language of LANG (or
# LANGUAGE, where LANG names a language), English under C.
# Usage: command_line.sh KARVUN_EXECUTABLE VERSION
set -euo pipefail
karvun=$1
version=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-cmdline.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
failed=0
# LANG | LANGUAGE | args | status | stream | first line
while IFS='|' read -r lang language args status stream first; do
    out=0
    # shellcheck disable=SC2086
    env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES LANG="$lang" LANGUAGE="$language" \
        SDL_AUDIODRIVER=dummy timeout 10 "$karvun" $args >out.txt 2>err.txt || out=$?
    if [ "$stream" = stdout ]; then printed=out.txt; other=err.txt; else printed=err.txt; other=out.txt; fi
    line=$(head -n1 "$printed")
    if [ "$out" != "$status" ] || [ "$line" != "$first" ] || [ -s "$other" ]; then
        echo "FAIL: LANG=$lang karvun $args: status $out, $stream '$line'; expected $status, '$first'" >&2
        failed=1
    fi
    if [ "$(ls -A)" != "$(printf 'err.txt\nout.txt')" ]; then
        echo "FAIL: karvun $args wrote into the current directory: $(ls -A)" >&2
        failed=1
    fi
    if [ "$status" = 2 ] && [ "$(wc -l <err.txt)" != 1 ]; then
        echo "FAIL: karvun $args: more than one line on stderr" >&2
        failed=1
    fi
done <<TABLE
C||--help|0|stdout|Usage: karvun [OPTION]...
C||--version|0|stdout|karvun $version
C||--bogus|2|stderr|karvun: unknown option '--bogus'; see 'karvun --help'
C||--data|2|stderr|karvun: option '--data' needs a value (DIR); see 'karvun --help'
C||--version=2|2|stderr|karvun: option '--version' takes no value; see 'karvun --help'
C||stray|2|stderr|karvun: unexpected argument 'stray'; see 'karvun --help'
C|de|--bogus|2|stderr|karvun: unknown option '--bogus'; see 'karvun --help'
ja_JP.UTF-8||--help|0|stdout|使い方: karvun [オプション]...
ja_JP.UTF-8||--bogus|2|stderr|karvun: 不明なオプション '--bogus'。'karvun --help' を見てください
de_DE.UTF-8||--data|2|stderr|karvun: Option '--data' braucht einen Wert (DIR); siehe 'karvun --help'
fr_FR.UTF-8||--help|0|stdout|Utilisation : karvun [OPTION]...
es_ES.UTF-8||stray|2|stderr|karvun: argumento inesperado 'stray'; véase 'karvun --help'
en_US.UTF-8|fr:de|--bogus|2|stderr|karvun: option inconnue '--bogus' ; voir 'karvun --help'
pt_BR.UTF-8||--help|0|stdout|Usage: karvun [OPTION]...
C||--version|0|stdout|karvun $version
TABLE
[ "$failed" = 0 ] && echo PASS
exit "$failed"
