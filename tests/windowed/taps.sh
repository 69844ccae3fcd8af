#!/usr/bin/env bash
# Taps of the arrows in the windowed game, in a virtual X server, re-measured as a player makes them: each
# arrow held for 1 to 20 of the game's frames (counted on the frame log), once with "every tap counts" off
# and once on, each game recorded and replayed in the simulator to read the columns the disc moved. With the
# assist on every tap moves the disc one column; off, the columns are those of the game as designed. The
# table goes to stdout. The game with the assist on has every key assist on (the drop that stops too, and
# Escape's question) and Down held through landings after the taps: its recording, replayed in the simulator
# (which has no assists), ends where the window's game ended.
# Usage: taps.sh KARVUN_EXECUTABLE KARVUN_SIM_EXECUTABLE ASSETS_DIR
karvun=$(realpath "$1")
sim=$(realpath "$2")
assets=$(realpath "$3")
source "$(dirname "$0")/windowed_common.sh"

start_xvfb
make_game_dir "$assets"
cd "$work/game"
mkdir -p "$XDG_CONFIG_HOME/karvun" "$work/sim"
cp -r Bild Ton "$work/sim/"
settings="$XDG_CONFIG_HOME/karvun/settings.ini"

# One game: Space, then a tap of each length from 1 to 20 frames, Left and Right in turn, each followed by 30
# frames, then Down held for 150 frames (a landing and the discs after it); the recording goes to
# $work/$1.keys, the game's report to $work/$1.err.
play_taps() {
    rm -f Karvun.dat  # each game ranks from none, as the simulator's replay does
    printf '[Settings]\nassist_every_tap=%s\nassist_drop_stops=%s\nescape_asks_first=on\n' "$1" "$1" >"$settings"
    start_game SDL_AUDIODRIVER=dummy "$karvun" --record "$work/$1.keys" --verbose 2>"$work/$1.err"
    wait_for_window "$pid"
    game_window=$window
    wait_for_frames 10
    xdotool windowfocus --sync "$game_window"
    tap space
    wait_for_frames 20
    local n key shown
    : >"$work/$1.spans"
    for n in $(seq 20); do
        if [ $((n % 2)) = 1 ]; then key=Left; else key=Right; fi
        # The frames shown from before the press to after the release bound the hold as the game saw it
        # (on a loaded machine the release comes some frames after the ones asked).
        shown=$(frames_shown)
        hold_frames "$key" "$n"
        echo $(($(frames_shown) - shown)) >>"$work/$1.spans"
        wait_for_frames 30
    done
    hold_frames Down 150
    wait_for_frames 10
    end_with_escape "$game_window"
    wait_for_exit "$pid" 5
    [ "$status" = 0 ] || fail "karvun ended with status $status: $(cat "$work/$1.err")"
    cp Karvun.dat "$work/$1.dat"
}

# The taps of recording $1 as the simulator plays it, one a line: "frames columns", the frames from the first
# to the last frame the recording holds the arrow down (presses of the same arrow less than 25 frames apart
# are one tap: a tap's own repeats, with the assist on, come back after its first column; the taps take
# Left and Right in turn) and the columns the disc moved
# from the frame before it to 14 frames after it; "- -" when the disc landed meanwhile. (A frame line of the
# trace starts with the frame, the state, the score, the pending points, the pace, the column and the row.)
taps_of() {
    rm -f "$work/sim/Karvun.dat"
    (cd "$work/sim" && "$sim" --keys "$1" --trace) >"$work/trace.txt" || fail "karvun-sim failed on $1"
    awk -v trace="$work/trace.txt" '
        BEGIN { while ((getline line < trace) > 0) { n = split(line, f, " "); if (n > 7) { col[f[1]] = f[6]; row[f[1]] = f[7] } } }
        function flush() {
            if (!open) return
            e = last + 14
            if (row[e] < row[start - 1]) print "- -"; else print last - start + 1, (col[e] - col[start - 1]) * dir
            open = 0
        }
        /^#/ || NF == 0 { next }
        { arrow = 0
          for (i = 2; i <= NF; i++) if ($i == 203 || $i == 205) arrow = $i
          if (arrow != 0) {
              if (open && (arrow != key || frame - last - 1 >= 25)) flush()
              if (!open) { open = 1; start = frame; key = arrow; dir = arrow == 203 ? -1 : 1 }
              last = frame + $1 - 1
          }
          frame += $1 }
        END { flush() }
    ' "$1"
}

play_taps off
play_taps on
taps_of "$work/off.keys" >"$work/off.taps"
taps_of "$work/on.keys" >"$work/on.taps"
[ "$(wc -l <"$work/off.taps")" = 20 ] || fail "the recording with the assist off holds $(wc -l <"$work/off.taps") taps, not 20"
[ "$(wc -l <"$work/on.taps")" = 20 ] || fail "the recording with the assist on holds $(wc -l <"$work/on.taps") taps, not 20"
echo "frames asked | off: frames held, columns | on: columns (frames shown around the hold)"
paste -d' ' <(seq 20) "$work/off.taps" "$work/on.taps" "$work/on.spans" |
    awk '{ printf "%12s | %6s %8s | %4s (%s)\n", $1, $2, $3, $5, $6 }'
# A hold the game saw for at most 16 frames is within the 20 of a tap (the bound counts the frames shown
# from before the press to after the release, so the hold itself was shorter): one column each. On a loaded
# machine some holds grow past the bound; they are shown, not judged.
wrong=$(paste -d' ' <(seq 20) "$work/on.taps" "$work/on.spans" | awk '$4 <= 16 && $3 != "-" && $3 != 1 { print $1 }')
[ -z "$wrong" ] || fail "with every tap counting, taps asked of $wrong frames moved the disc other than one column"
judged=$(paste -d' ' <(seq 20) "$work/on.taps" "$work/on.spans" | awk '$4 <= 16 && $3 != "-"' | wc -l)
[ "$judged" -ge 1 ] || fail "no tap was held for 16 frames or less: the machine was too busy to make one"
echo "$judged taps judged (held for at most 16 frames), each moved the disc one column"
# The game played with every key assist on, replayed by the simulator (no assists): the same end, the same
# ranking file. The recording holds the keys as the rules saw them.
read -r frames landings score < <(report "$work/on.err") || true
[ -n "${frames:-}" ] || fail "no report with --verbose: $(cat "$work/on.err")"
[ "$landings" -ge 1 ] || fail "only $landings landings were played with the assists on"
rm -f "$work/sim/Karvun.dat"
(cd "$work/sim" && "$sim" --keys "$work/on.keys") >"$work/sim.out" 2>"$work/sim.err" ||
    fail "karvun-sim failed: $(cat "$work/sim.err")"
read -r _ sim_frames _ sim_score _ _ _ sim_landings _ < <(tail -n1 "$work/sim.out" | tr ',' ' ')
[ "$sim_frames $sim_landings $sim_score" = "$frames $landings $score" ] ||
    fail "the simulator ended at '$sim_frames $sim_landings $sim_score', the window at '$frames $landings $score'"
cmp -s "$work/sim/Karvun.dat" "$work/on.dat" ||
    fail "the ranking files differ: $(cat "$work/sim/Karvun.dat") / $(cat "$work/on.dat")"
echo "every key assist on: $frames frames, $landings landings, score $score; replayed without them, the same end"
echo PASS
