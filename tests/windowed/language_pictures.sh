# Shared by the tests that start the game in a language (sourced after windowed_common.sh): the first
# start's help page in each of the five languages as karvun-overlay-shot draws it over the simulator's first
# frames, and the check that a picture of the game's window shows the page of its own language.

language_codes=(en ja de fr es)

# The help's panel: the page's text, without the frame's corners or the page's number.
language_panel() { convert "$1" -crop 560x400+40+30 +repage "$2"; }
# The pixels two panels differ by, beyond what the blending of two renderers leaves.
language_distance() { compare -metric AE -fuzz 20% "$1" "$2" null: 2>&1 || true; }

# $1: karvun-sim, $2: karvun-overlay-shot, $3: the game's files -> $work/language-ref-CODE.png, each panel.
# The simulator runs in a copy of the game's files of its own.
make_language_pages() {
    local code
    mkdir -p "$work/language-sim"
    cp -r "$3/Bild" "$3/Ton" "$work/language-sim/"
    (cd "$work/language-sim" && "$1" --frames 3 --trace --sprites >"$work/language-trace.txt" \
        2>"$work/language-sim.err") || fail "karvun-sim: $(cat "$work/language-sim.err")"
    for code in "${language_codes[@]}"; do
        "$2" --assets "$3" --language "$code" --trace "$work/language-trace.txt" 1 "$work/language-page.png" help1 ||
            fail "karvun-overlay-shot --language $code"
        language_panel "$work/language-page.png" "$work/language-ref-$code.png"
    done
}

# $1: a 640 x 480 picture of the window with the help up, $2: the language it must show, $3: what started it.
# Nearest the page of its own language, and by far: the others' differ by whole lines of text. Says the
# distances; false when another language's page is as near.
shows_language() {
    local own other distance line ok=0
    language_panel "$1" "$work/language-panel.png"
    own=$(language_distance "$work/language-panel.png" "$work/language-ref-$2.png")
    line="$3: $own pixels from the page in $2"
    for other in "${language_codes[@]}"; do
        [ "$other" = "$2" ] && continue
        distance=$(language_distance "$work/language-panel.png" "$work/language-ref-$other.png")
        line+=", $distance from $other"
        if [ $((own * 4)) -ge "$distance" ]; then
            echo "FAIL: $3: the help is as near the page in $other ($distance) as in $2 ($own)" >&2
            ok=1
        fi
    done
    echo "$line"
    return "$ok"
}
