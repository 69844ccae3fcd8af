#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, only those that are missing.
# Usage: tools/deps.sh play|test|windows|web
set -euo pipefail

# gettext: msgfmt compiles the catalogs of po/ into the game at build time (the game itself has no libintl).
build_pkgs=(g++ cmake make pkg-config libsdl2-dev libx11-dev gettext zlib1g-dev)
# unifont: the asset test makes the players' font again from GNU Unifont's .hex files.
test_pkgs=(libgtest-dev libgmock-dev libbenchmark-dev clang clang-format libclang-rt-14-dev unifont
           xvfb xauth xfonts-base xdotool xclip x11-utils imagemagick sox time openbox
           build-essential debhelper dpkg-dev lintian desktop-file-utils appstream man-db git)
# The font that draws the window's title, カルヴン (the Debian package recommends the same one).
play_pkgs=(xfonts-base fonts-ipafont-gothic)
# The Windows stage: the cross compiler, Wine, GoogleTest's sources, a CJK font for Wine's message boxes, NSIS
# for the installer.
windows_pkgs=(mingw-w64 wine wine64 googletest fonts-ipafont-gothic xvfb xauth xdotool x11-utils imagemagick sox
              zip unzip nsis)
# The browser stage: the WebAssembly compiler (it brings clang, lld and binaryen), Chromium to run the page,
# zip for the site's archive.
web_pkgs=(emscripten chromium chromium-l10n zip unzip imagemagick)

case "${1:-test}" in
  play) wanted=("${build_pkgs[@]}" "${play_pkgs[@]}"); why="to build and play the game" ;;
  test) wanted=("${build_pkgs[@]}" "${test_pkgs[@]}"); why="to build the game and run its tests" ;;
  windows) wanted=("${build_pkgs[@]}" "${windows_pkgs[@]}"); why="to cross-build the Windows programs and test them under Wine" ;;
  web) wanted=("${build_pkgs[@]}" "${web_pkgs[@]}"); why="to build the page and test it in Chromium" ;;
  *) echo "usage: $0 play|test|windows|web" >&2; exit 2 ;;
esac

missing=()
for p in "${wanted[@]}"; do
  if [[ "$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)" != *'install ok installed'* ]]; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

how=""; if [ "$(id -u)" -ne 0 ]; then how=" through sudo (you are not root)"; fi
echo "Installing the missing Debian packages $why$how: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
# shellcheck source=tools/apt_waiting.sh
source "$(dirname "${BASH_SOURCE[0]}")/apt_waiting.sh"
apt_waiting update -qq
apt_waiting install -y -qq --no-install-recommends "${missing[@]}"
