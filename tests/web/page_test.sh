#!/usr/bin/env bash
# The page in Chromium against the Linux programs (page_test.js): makes the expected pictures and ranking with
# karvun-sim and karvun-screenshot, then drives the site folder in headless Chromium.
# Usage: page_test.sh SITE_DIR LINUX_BUILD ASSETS_DIR REPO_DIR PUPPETEER_DIR
set -euo pipefail
site=$(realpath "$1")
linux_sim=$(realpath "$2/programs/karvun-sim")
screenshot=$(realpath "$2/tools/screenshot/karvun-screenshot")
assets=$(realpath "$3")
repo=$(realpath "$4")
export PUPPETEER_DIR=$(realpath "$5")
export LINUX_SIM=$linux_sim

work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-page.XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/expect" "$work/game"
ln -s "$site" "$work/site"
cp -r "$assets/Bild" "$assets/Ton" "$work/game/"
cd "$work/game"

# The key script: the first 1500 frames of the long game, then Escape held until the game ends.
awk -v limit=1500 '
    /^#/ || NF == 0 { next }
    done { next }
    { count = $1; if (total + count >= limit) { count = limit - total; done = 1 }
      line = count; for (i = 2; i <= NF; i++) line = line " " $i; print line; total += count }
    END { print "60 1"; print "60" }' "$repo/tools/screenshot/long_game.keys" >"$work/expect/script.keys"
frames=(300 700 1100 1499)
"$linux_sim" --frames 2000 --keys "$work/expect/script.keys" --trace --sprites >"$work/trace.txt"
tail -n1 "$work/trace.txt" | awk '{print $2}' >"$work/expect/frames.txt"
for frame in 0 "${frames[@]}"; do
    "$screenshot" --assets . --trace "$work/trace.txt" "$frame" "$work/expect/frame-$frame.png"
done
mv "$work/expect/frame-0.png" "$work/expect/title.png"
cp Karvun.dat "$work/expect/ranking.dat"
# The title again, with that ranking read back.
"$linux_sim" --frames 2 --trace --sprites >"$work/trace-ranked.txt"
"$screenshot" --assets . --trace "$work/trace-ranked.txt" 0 "$work/expect/title-ranked.png"
printf '[%s]\n' "$(IFS=,; echo "${frames[*]}")" >"$work/expect/frames.json"

# Two releases for the update test: "old" (the same program with a custom section added to its wasm, so
# that its files differ) as a folder with old file times, and this build as its zip.
mkdir -p "$work/old-program"
cp "$site/karvun.js" "$site/karvun.data" "$site/karvun.wasm" "$work/old-program/"
printf '\x00\x0b\x0akarvun-old' >>"$work/old-program/karvun.wasm"
cmake -DSITE_DIR="$work/old-site" -DPAGE_DIR="$repo/backends/web/site" -DPROGRAM_DIR="$work/old-program" \
      -DICON_DIR="$repo/assets/icons" -P "$repo/backends/web/site/make_site.cmake"
find "$work/old-site" -exec touch -d '2024-03-01 12:00:00 UTC' {} +
bash "$repo/tools/zip_site.sh" "$site" karvun-new-web "$work/new-site.zip"

cp "$repo/tools/screenshot/long_game.keys" "$work/long_game.keys"

status=0
[ -n "${KARVUN_ONLY_LIFE:-}" ] || node "$repo/tests/web/page_test.js" "$work" || status=$?
node "$repo/tests/web/page_life_test.js" "$work" || status=$?
# KARVUN_PHONE_PICTURE=FILE keeps the picture of the page on the phone-sized screen.
if [ -n "${KARVUN_PHONE_PICTURE:-}" ] && [ -f "$work/phone.png" ]; then cp "$work/phone.png" "$KARVUN_PHONE_PICTURE"; fi
exit "$status"
