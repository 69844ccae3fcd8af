#!/usr/bin/env bash
# The installed game: a DESTDIR install played in a virtual X server from an unrelated directory, the
# portable form, the menu entry, the AppStream entry, the manual page and the icons; then the Debian
# package, built in a copy of the tree, checked by lintian, listed, unpacked and started.
# Usage: tools/test_install.sh [BUILD_DIR]   (default build/debug, configured and built when needed)
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=$(realpath -m "${1:-$repo/build/debug}")
source "$repo/tests/windowed/windowed_common.sh"
t_start=$(now_ms)
jobs=${KARVUN_JOBS:-$(nproc)}
tree_before=$(git -C "$repo" status --porcelain)
step() { echo "test_install: $* ($(( ($(now_ms) - t_start) / 1000 )) s)"; }

if [ ! -f "$build/CMakeCache.txt" ]; then
    (cd "$repo" && cmake --preset debug >/dev/null)
fi
cmake --build "$build" -j "$jobs" --target karvun >/dev/null
version=$("$build/programs/karvun" --version | awk '{ print $2 }')

# ===== The DESTDIR install =====
dest="$work/destdir"
DESTDIR="$dest" cmake --install "$build" --prefix /usr >"$work/install.log"
bin="$dest/usr/bin/karvun"
data="$dest/usr/share/karvun"
share="$dest/usr/share"
[ -x "$bin" ] || fail "no executable at /usr/bin/karvun"
[ -x "$dest/usr/bin/karvun-sim" ] || fail "no simulator at /usr/bin/karvun-sim"
for f in Bild/Karvun.bmp Bild/Ranking.bmp Ton/ball01.wav Ton/taiko01b.wav Ton/button08.wav Ton/cancel06.wav \
    Ton/cancel07.wav Ton/button01.wav Ton/dora_b.wav Ton/cancel03.wav Ton/landing.wav Ton/capture1.wav \
    Ton/capture6.wav Ton/newgame.wav Ton/gameover.wav; do
    cmp -s "$repo/assets/$f" "$data/$f" || fail "the installed $f is not the repository's"
done
step "installed into a DESTDIR"

# --- The installed simulator run where the game's files are not: it reads the installed data. With that
# data gone (a copy of the installed tree without Ton), it says where it looked, names --data and leaves
# nothing where it was run.
mkdir -p "$work/sim-anywhere" "$work/sim-broken"
(cd "$work/sim-anywhere" && "$dest/usr/bin/karvun-sim" --frames 120 >"$work/sim.out" 2>"$work/sim.err") ||
    fail "the installed karvun-sim run elsewhere: $(cat "$work/sim.err")"
grep -q '^end 120 ' "$work/sim.out" || fail "the installed karvun-sim did not play 120 frames: $(cat "$work/sim.out")"
cp -a "$dest/usr" "$work/usr-without-sounds"
rm -r "$work/usr-without-sounds/share/karvun/Ton"
sim_status=0
(cd "$work/sim-broken" && "$work/usr-without-sounds/bin/karvun-sim" --frames 120 >/dev/null 2>"$work/sim.err") ||
    sim_status=$?
[ "$sim_status" = 1 ] || fail "karvun-sim without its data: status $sim_status"
grep -qF "neither does the installed data in $work/usr-without-sounds/share/karvun; start karvun-sim in the game's directory, or name it with --data DIR" \
    "$work/sim.err" || fail "karvun-sim without its data said: $(cat "$work/sim.err")"
[ -z "$(ls -A "$work/sim-broken")" ] || fail "karvun-sim without its data left: $(ls -A "$work/sim-broken")"
step "the installed simulator finds its data, and says --data without it"

# --- The files for the desktop.
desktop="$share/applications/io.github.karvun.Karvun.desktop"
metainfo="$share/metainfo/io.github.karvun.Karvun.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop-file-validate refused $desktop"
grep -qx 'Exec=karvun' "$desktop" || fail "the menu entry does not start karvun"
grep -qx 'Icon=karvun' "$desktop" || fail "the menu entry does not name the icon karvun"
grep -qx 'StartupWMClass=karvun' "$desktop" || fail "the menu entry does not name the window's class"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
    fail "appstreamcli validate: $(cat "$work/appstream.log")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the AppStream entry's release is not $version"
grep -q '<content_rating type="oars-1.1"' "$metainfo" || fail "the AppStream entry has no content rating"
man_page="$share/man/man6/karvun.6"
MANWIDTH=80 man --warnings -l -P cat "$man_page" >"$work/man.txt" 2>"$work/man.err" ||
    fail "man -l failed: $(cat "$work/man.err")"
[ ! -s "$work/man.err" ] || fail "man -l warned: $(cat "$work/man.err")"
IFS= read -r header <"$work/man.txt" && [[ $header == 'KARVUN(6) '* ]] || fail "the manual page has no KARVUN(6) header"
for text in "Karvun $version" '--data DIR' 'XDG_DATA_HOME/karvun/Karvun.dat' './Karvun.dat' Escape; do
    grep -qF -- "$text" "$work/man.txt" || fail "the rendered manual page lacks '$text'"
done
for size in 16 32 48 64 128 256; do
    icon="$share/icons/hicolor/${size}x${size}/apps/karvun.png"
    [ "$(identify -format '%m %w %h' "$icon" 2>/dev/null)" = "PNG $size $size" ] ||
        fail "$icon is not a PNG of $size x $size: $(identify "$icon" 2>&1)"
done
step "menu entry, AppStream entry, manual page and icons"

# ===== The installed game from an unrelated directory, and the portable form =====
start_xvfb

# run_game NAME DIR XDG_DATA_HOME EXECUTABLE [ARGS...]: starts the game in DIR with a scratch HOME, waits
# for its window, plays a game (Space, then discs steered and dropped), quits with Escape.
run_game() {
    local name=$1 dir=$2 xdg=$3
    shift 3
    mkdir -p "$work/$name-home"
    start_game -C "$dir" HOME="$work/$name-home" XDG_DATA_HOME="$xdg" SDL_AUDIODRIVER=dummy \
        "$@" >"$work/$name.out" 2>"$work/$name.err"
    wait_for_window "$pid"
    # The menu entry's StartupWMClass, so that a dock puts the window under the entry's icon.
    class=$(xprop -id "$window" WM_CLASS)
    [[ $class == *'"karvun", "karvun"'* ]] || fail "$name: $class"
    # The window's icon comes from the game's data, wherever that is: 32 x 32.
    icon=$(xprop -id "$window" -notype 32c _NET_WM_ICON)
    [[ $icon == *'= 32, 32, '* ]] || fail "$name: the window has no 32 x 32 icon"
    wait_for_frame_number 30
    import -window root "$work/$name-title.png"
    hold_key space 0.1
    xdotool keydown Down
    for i in 1 2 3 4 5 6; do
        if [ $((i % 2)) = 0 ]; then hold_key Left 0.4; else hold_key Right 0.4; fi
    done
    xdotool keyup Down
    import -window root "$work/$name-play.png"
    [ "$(compare -metric AE "$work/$name-title.png" "$work/$name-play.png" null: 2>&1 || true)" != 0 ] ||
        fail "$name: the picture did not change during the game"
    # Escape asks first in play; a second Escape ends the game.
    quit_with_escape "$pid"
    wait_for_exit "$pid" 10
    [ "$status" = 0 ] || fail "$name: karvun ended with status $status: $(cat "$work/$name.err")"
    [ ! -s "$work/$name.err" ] || fail "$name: console noise: $(cat "$work/$name.err")"
}

# The ranking file holds the three keys, the best first as the game keeps them.
check_ranking() {
    grep -q '^\[Ranking\]' "$1" && grep -q '^ten_1=[0-9]' "$1" && grep -q '^ten_2=[0-9]' "$1" &&
        grep -q '^ten_3=[0-9]' "$1" || fail "$1 is not a ranking file: $(cat -v "$1")"
}

elsewhere="$work/elsewhere"
mkdir -p "$elsewhere"
run_game installed "$elsewhere" "$work/xdg" "$bin"
check_ranking "$work/xdg/karvun/Karvun.dat"
[ -z "$(ls -A "$elsewhere")" ] || fail "the installed game wrote into the current directory: $(ls -A "$elsewhere")"
[ "$(stat -c %a "$work/xdg/karvun")" = 700 ] || fail "the ranking directory is not private"
echo "installed game: $(tr -d '\r' <"$work/xdg/karvun/Karvun.dat" | tr '\n' ' ')"
step "the installed game played from an unrelated directory"

# The portable form: a directory holding the game's files keeps ./Karvun.dat, and XDG_DATA_HOME is untouched.
portable="$work/portable"
mkdir -p "$portable"
cp -r "$data/Bild" "$data/Ton" "$portable/"
run_game portable "$portable" "$work/xdg-portable" "$bin"
check_ranking "$portable/Karvun.dat"
[ ! -e "$work/xdg-portable" ] || fail "the portable form touched XDG_DATA_HOME: $(find "$work/xdg-portable")"
step "the portable form"

# The play command, from an unrelated directory: the repository's assets, the player's ranking file, nothing
# written into the work tree (its build directory aside). The first call builds the game and answers --version.
[ "$(cd "$elsewhere" && bash "$repo/tools/play.sh" --version 2>"$work/play-build.err" | tail -n1)" = \
    "karvun $version" ] || fail "tools/play.sh --version: $(tail -n 20 "$work/play-build.err")"
run_game play "$elsewhere" "$work/xdg-play" bash "$repo/tools/play.sh"
check_ranking "$work/xdg-play/karvun/Karvun.dat"
[ -z "$(ls -A "$elsewhere")" ] || fail "tools/play.sh wrote into the current directory: $(ls -A "$elsewhere")"
[ "$(git -C "$repo" status --porcelain)" = "$tree_before" ] || fail "tools/play.sh changed the work tree"
step "tools/play.sh"

# Game files that are not there: the game's own message, after one English line naming the directory.
missing="$work/missing-data"
mkdir -p "$missing"
start_group env -C "$elsewhere" HOME="$work/installed-home" XDG_DATA_HOME="$work/xdg" SDL_AUDIODRIVER=dummy \
    "$bin" --data "$missing" 2>"$work/missing.err"
pid=$started
dismiss_error_box "$work/missing.err"
wait_for_exit "$pid" 10
# First the line naming the directory, then the game's own message, then one English line with what to do:
# reinstall, as this is the installed game (the back end may say why between them).
[ "$(head -n1 "$work/missing.err")" = "karvun: the game's files are looked for in $missing, named by --data" ] &&
    grep -qxF 'Error!!: Ton\ball01.wav が見つからない(InitSprite)' "$work/missing.err" &&
    [[ "$(tail -n1 "$work/missing.err")" == *'Reinstall the game'* ]] &&
    [ "$(grep -c '' "$work/missing.err")" -le 4 ] || fail "unexpected messages: $(cat "$work/missing.err")"
[ -z "$(ls -A "$elsewhere")" ] || fail "the failed start wrote into the current directory"
step "missing game files"

# ===== The Debian package, built in a copy so that the work tree stays as it is =====
pkg="$work/package"
mkdir -p "$pkg/karvun-$version"
(cd "$repo" && git ls-files -z --cached --others --exclude-standard | grep -zv '^build/' |
    xargs -0 tar -cf - 2>/dev/null) | tar -xf - -C "$pkg/karvun-$version"
(cd "$pkg/karvun-$version" && dpkg-buildpackage -us -uc -b -j"$jobs" >"$work/dpkg-buildpackage.log" 2>&1) ||
    fail "dpkg-buildpackage failed: $(tail -n 30 "$work/dpkg-buildpackage.log")"
deb="$pkg/karvun_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no package $deb: $(ls "$pkg")"
step "dpkg-buildpackage"

lintian --fail-on error,warning "$pkg"/karvun_*.changes >"$work/lintian.log" 2>&1 ||
    fail "lintian: $(cat "$work/lintian.log")"
! grep -E '^[EW]: ' "$work/lintian.log" || fail "lintian reported errors or warnings"
step "lintian: no error, no warning"

dpkg-deb -c "$deb" | awk '{ print $NF }' >"$work/contents.txt"
for f in ./usr/games/karvun ./usr/share/games/karvun/Bild/Karvun.bmp ./usr/share/games/karvun/Bild/Ranking.bmp \
    ./usr/share/games/karvun/Ton/ball01.wav ./usr/share/games/karvun/Ton/cancel03.wav \
    ./usr/share/applications/io.github.karvun.Karvun.desktop \
    ./usr/share/metainfo/io.github.karvun.Karvun.metainfo.xml ./usr/share/man/man6/karvun.6.gz \
    ./usr/games/karvun-sim ./usr/share/man/man6/karvun-sim.6.gz \
    ./usr/share/doc/karvun/copyright; do
    grep -qx -- "$f" "$work/contents.txt" || fail "the package lacks $f"
done
for size in 16 32 48 64 128 256; do
    grep -qx -- "./usr/share/icons/hicolor/${size}x${size}/apps/karvun.png" "$work/contents.txt" ||
        fail "the package lacks the $size-pixel icon"
done
[ "$(grep -c '^./usr/share/games/karvun/Ton/.*\.wav$' "$work/contents.txt")" = 17 ] ||
    fail "the package does not hold the eight sounds and the nine more"
[[ $(dpkg-deb -f "$deb" Depends) == *libsdl2-2.0-0* ]] || fail "the package's Depends lack SDL"
[[ $(dpkg-deb -f "$deb" Recommends) == *fonts-ipafont-gothic* ]] || fail "the package recommends no Japanese font"
step "the package's contents"

# Unpacked anywhere, the game finds its files beside itself.
unpacked="$work/unpacked"
dpkg-deb -x "$deb" "$unpacked"
run_game unpacked "$elsewhere" "$work/xdg-unpacked" "$unpacked/usr/games/karvun"
check_ranking "$work/xdg-unpacked/karvun/Karvun.dat"
[ -z "$(ls -A "$elsewhere")" ] || fail "the unpacked game wrote into the current directory"
step "the unpacked package's game"

[ "$(git -C "$repo" status --porcelain)" = "$tree_before" ] ||
    fail "the work tree changed: $(git -C "$repo" status --short)"
echo "PASS: the installed game and its package ($(( ($(now_ms) - t_start) / 1000 )) s)"
