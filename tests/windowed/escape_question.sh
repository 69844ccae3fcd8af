#!/usr/bin/env bash
# Escape's question in the windowed game, in a virtual X server: in play Escape stops the frames under the
# question, another key plays on, Escape twice ends the game with the ranking saved, and the recording of
# that game replays in the simulator to the same end; on the title Escape ends at once; with the question
# turned off Escape in play ends the game as the original did.
# Usage: escape_question.sh KARVUN_EXECUTABLE KARVUN_SIM_EXECUTABLE ASSETS_DIR
karvun=$(realpath "$1")
sim=$(realpath "$2")
assets=$(realpath "$3")
source "$(dirname "$0")/windowed_common.sh"

start_xvfb
make_game_dir "$assets"
cd "$work/game"
settings="$XDG_CONFIG_HOME/karvun/settings.ini"
keys="$work/asked.keys"

focus_game() {
    wait_for_window "$pid"
    game_window=$window
    client_origin "$game_window"
    wait_for_frames 10
    xdotool windowfocus --sync "$game_window"
}
# Frames go on being presented: $1 more within the usual time.
frames_go_on() { wait_for_frames "$1"; }

# ===== In play: the question, another key plays on, Escape twice ends the game =====
start_game SDL_AUDIODRIVER=dummy "$karvun" --record "$keys" --verbose 2>"$work/asked.err"
focus_game
tap_frames space
wait_for_frames 30
tap Escape
wait_for_still
shot_now asked
f1=$(frames_shown)
sleep 0.5
[ "$(frames_shown)" = "$f1" ] || fail "frames were shown under the question"
[ "$(pixel asked 5 5)" = "96,96,96" ] || [ "$(pixel asked 5 5)" = "95,95,95" ] ||
    fail "the picture under the question is not dimmed: $(pixel asked 5 5)"
# The question's dark panel, above its heading, over whatever the game drew there.
IFS=, read -r r g b <<<"$(pixel asked 320 182)"
[ "$r" -lt 48 ] && [ "$g" -lt 48 ] && [ "$b" -lt 56 ] && [ "$b" -ge "$r" ] ||
    fail "no question's panel: $r,$g,$b at (320, 182)"
echo "the question is up: $(pixel asked 320 182) at the panel, frames stopped at $f1"
tap Left
frames_go_on 20
for i in 1 2 3; do
    hold_key Right 0.2
    hold_frames Down 30
done
tap Escape
wait_for_still
tap Escape
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "karvun ended with status $status: $(cat "$work/asked.err")"
grep -q '^ten_1=' Karvun.dat || fail "the ranking was not saved: $(cat Karvun.dat 2>/dev/null)"
grep -q '^escape_asks_first=on' "$settings" || fail "the settings file lacks the question: $(cat "$settings")"
read -r frames landings score < <(report "$work/asked.err") || true
[ -n "${frames:-}" ] || fail "no report with --verbose: $(cat "$work/asked.err")"
[ "$landings" -ge 1 ] || fail "only $landings landings were played"
# The rules never saw the Escape of the question: it is not in the recording, which ends where the game did.
awk '!/^#/ { for (i = 2; i <= NF; i++) if ($i == 1) exit 1 }' "$keys" || fail "Escape reached the recording"
cp Karvun.dat "$work/asked.dat"
rm Karvun.dat
"$sim" --keys "$keys" >"$work/sim.out" 2>"$work/sim.err" || fail "karvun-sim failed: $(cat "$work/sim.err")"
read -r _ sim_frames _ sim_score _ sim_landings _ < <(tail -n1 "$work/sim.out" | tr ',' ' ' | awk '{ print $1, $2, $3, $4, $5, $8, $9 }')
[ "$sim_frames $sim_landings $sim_score" = "$frames $landings $score" ] ||
    fail "the simulator ended at '$sim_frames $sim_landings $sim_score', the window at '$frames $landings $score'"
cmp -s Karvun.dat "$work/asked.dat" || fail "the ranking files differ: $(cat Karvun.dat) / $(cat "$work/asked.dat")"
echo "asked and ended: $frames frames, $landings landings, score $score; the simulator ends the same"

# ===== On the title Escape ends at once =====
start_game SDL_AUDIODRIVER=dummy "$karvun" 2>"$work/title.err"
focus_game
tap Escape
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "Escape on the title: status $status"
echo "on the title: one Escape ended the game"

# ===== The question turned off: Escape in play ends the game as the original did =====
sed -i 's/^escape_asks_first=on/escape_asks_first=off/' "$settings"
start_game SDL_AUDIODRIVER=dummy "$karvun" 2>"$work/off.err"
focus_game
tap_frames space
wait_for_frames 30
quit_with_escape "$pid"
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "Escape with the question off: status $status"
[ "$(frames_shown)" -gt 40 ] || fail "too few frames before the end"
[ ! -s "$work/off.err" ] || fail "console noise: $(cat "$work/off.err")"
echo "the question off: Escape in play ended the game without asking"
echo PASS
