#!/usr/bin/env bash
# Recordings and replays: a game played in the window with xdotool under --record, replayed by karvun-sim
# --keys to the same ranking file, frame count, score and landing count; the same recording shown with
# --replay at 60 frames per second whatever keys are pressed; a replay whose display is lost, which says the
# ranking file is as it was; the refusals of a bad path or file.
# Usage: replay.sh KARVUN KARVUN_SIM ASSETS_DIR
karvun=$(realpath "$1")
sim=$(realpath "$2")
assets=$(realpath "$3")
source "$(dirname "$0")/windowed_common.sh"

start_xvfb
make_game_dir "$assets"
game="$work/game"
keys="$work/game.keys"
cd "$game"

# Escape ends at once here (its question off), as the original's did, so that the recording holds it; it quits
# only when freshly counted: pressed in a falling frame whose disc polls too it counts 2 at once.
mkdir -p "$XDG_CONFIG_HOME/karvun"
printf '[Settings]\nescape_asks_first=off\n' >"$XDG_CONFIG_HOME/karvun/settings.ini"
# ===== A game played in the window, recorded =====
start_game SDL_AUDIODRIVER=dummy "$karvun" --record "$keys" --verbose 2>"$work/play.err"
wait_for_window "$pid"
wait_for_frames 30
hold_key space 0.1
for i in $(seq 7); do
    if [ $((i % 2)) = 0 ]; then hold_key Left 0.3; else hold_key Right 0.2; fi
    hold_frames Down 30
done
quit_with_escape "$pid"
wait_for_exit "$pid" 5
[ "$status" = 0 ] || fail "karvun --record ended with status $status: $(cat "$work/play.err")"
read -r frames landings score < <(report "$work/play.err") || true
[ -n "${frames:-}" ] || fail "no report on stderr with --verbose: $(cat "$work/play.err")"
# --verbose says a line or two of its own besides (the renderer); every line is the game's.
noise=$(grep -v '^karvun: ' "$work/play.err" || true)
[ -z "$noise" ] || fail "stray output while recording: $noise"
[ "$landings" -ge 3 ] || fail "only $landings landings were played"
recorded=$(awk '!/^#/ && NF { n += $1 } END { print n + 0 }' "$keys")
[ "$recorded" = "$frames" ] || fail "the recording holds $recorded frames, the game ran $frames"
grep -q ' 1$' "$keys" || fail "the Escape that ended the game is not in the recording"
# Only the game's five keys were recorded (the test pressed no other, but the format says so).
awk '!/^#/ { for (i = 2; i <= NF; i++) if ($i != 1 && $i != 57 && $i != 203 && $i != 205 && $i != 208) exit 1 }' "$keys" ||
    fail "a key other than the game's five was recorded"
echo "windowed run: $frames frames, $landings landings, score $score; $(grep -vc '^#' "$keys") lines recorded"

# ===== The simulator replays it exactly =====
cp Karvun.dat "$work/windowed.dat"
rm Karvun.dat
"$sim" --keys "$keys" --frames "$((frames + 600))" >"$work/sim.out" 2>"$work/sim.err" ||
    fail "karvun-sim failed: $(cat "$work/sim.err")"
read -r _ sim_frames _ sim_score _ sim_landings _ < <(tail -n1 "$work/sim.out" | tr ',' ' ' | awk '{ print $1, $2, $3, $4, $5, $8, $9 }')
echo "simulator: $(tail -n1 "$work/sim.out")"
# It ends where the window did, on the same recorded Escape, not at its frame limit.
[ "$sim_frames" = "$frames" ] || fail "the simulator ran $sim_frames frames, the window $frames"
[ "$sim_score" = "$score" ] || fail "the simulator's score is $sim_score, the window's $score"
[ "$sim_landings" = "$landings" ] || fail "the simulator counted $sim_landings landings, the window $landings"
cmp -s Karvun.dat "$work/windowed.dat" || fail "the ranking files differ: $(cat Karvun.dat) / $(cat "$work/windowed.dat")"

# ===== Shown in the window: the keys pressed meanwhile change nothing; 60 frames per second =====
# The player's own ranking file is the one the game left; the replay must leave it exactly so.
cp "$work/windowed.dat" Karvun.dat
mkdir "$work/tmp"
# As at the very first start: no settings file, and the replay makes none (the first game's help still due).
rm -f "$XDG_CONFIG_HOME/karvun/settings.ini"
t0=$(now_ms)
start_game SDL_AUDIODRIVER=dummy TMPDIR="$work/tmp" "$karvun" --replay "$keys" --verbose 2>"$work/replay.err"
wait_for_window "$pid"
for i in 1 2 3; do
    hold_key Left 0.2
    hold_key space 0.1
    hold_key Down 0.2
done
wait_for_exit "$pid" $((frames / 60 + 15))
elapsed=$(($(now_ms) - t0))
[ "$status" = 0 ] || fail "karvun --replay ended with status $status: $(cat "$work/replay.err")"
[ ! -e "$XDG_CONFIG_HOME/karvun/settings.ini" ] || fail "a replay at the first start wrote the settings file"
[ "$(report "$work/replay.err")" = "$frames $landings $score" ] ||
    fail "the replay gave '$(report "$work/replay.err")', the game '$frames $landings $score'"
# The frames take frames / 60 seconds at least: never faster than the game. Their pace is read from the
# frame log's own times, which a busy machine delays no more than a frame at a time: the frames keep to a grid
# of 1/60 s, so a frame woken late makes one interval longer and the next shorter, and the median stays.
awk -v e="$elapsed" -v f="$frames" 'BEGIN { exit !(e >= f / 60 * 1000) }' ||
    fail "the replay of $frames frames took only $elapsed ms"
read -r median p99 shown < <(frame_stats "$frame_log")
awk -v m="$median" 'BEGIN { exit !(m > 16.3 && m < 17.0) }' ||
    fail "the replay's median frame interval is $median ms, not 16.67"
echo "replay: $frames frames shown in $elapsed ms, median interval $median ms (99th percentile $p99 ms over $shown)"
cmp -s Karvun.dat "$work/windowed.dat" || fail "the replay changed the ranking file: $(cat Karvun.dat)"
[ -z "$(ls -A "$work/tmp")" ] || fail "the replay left files behind: $(ls -A "$work/tmp")"

# ===== The ranking file a replay starts from: read as the game reads it, copied nowhere =====
# Each row: how the player's Karvun.dat is made, and the verbose line that says where the replay ranks.
# While the replay's window is up and after it is killed, the temporary directory stays empty, and the
# player's file stays as it was.
from_copy="karvun: a replay: its scores are ranked in memory, from a copy of ./Karvun.dat"
from_new="karvun: a replay: its scores are ranked in memory, from a new ranking (./Karvun.dat is missing or cannot be used)"
replay_ranking_case() {
    local name=$1 want=$2 before said
    rm -rf "$work/tmp" && mkdir "$work/tmp"
    before=$(stat -c '%s %Y' Karvun.dat 2>/dev/null || echo none)
    start_game SDL_AUDIODRIVER=dummy TMPDIR="$work/tmp" "$karvun" --replay "$keys" --verbose 2>"$work/ranking.err"
    wait_for_window "$pid"
    wait_for_frames 10
    [ -z "$(ls -A "$work/tmp")" ] || fail "$name: the replay put files in the temporary directory: $(ls -A "$work/tmp")"
    kill -KILL "$pid"
    wait_for_exit "$pid" 5
    [ -z "$(ls -A "$work/tmp")" ] || fail "$name: a killed replay left files behind: $(ls -A "$work/tmp")"
    [ "$(stat -c '%s %Y' Karvun.dat 2>/dev/null || echo none)" = "$before" ] || fail "$name: the player's file changed"
    said=$(grep -F 'a replay: its scores are ranked' "$work/ranking.err" || true)
    [ "$said" = "$want" ] || fail "$name: '$said', not '$want'"
    echo "replay ranking, $name: $said"
}
cp "$work/windowed.dat" "$work/player.dat"
cp "$work/player.dat" Karvun.dat
replay_ranking_case "the player's file" "$from_copy"
# A sparse file of 64 MiB, past what the game reads: a new ranking, nothing copied.
rm Karvun.dat && truncate -s 64M Karvun.dat
replay_ranking_case "a file past 1 MiB" "$from_new"
rm Karvun.dat
replay_ranking_case "no file" "$from_new"
if [ "$(id -u)" = 0 ]; then
    # As root, a link that another user planted in a directory anyone may write is neither followed nor read.
    mkdir -m 1777 "$work/shared"
    cp -r Bild Ton "$work/shared/"
    printf '[Ranking]\r\nten_1=777777\r\n' >"$work/victim.dat"
    ln -s "$work/victim.dat" "$work/shared/Karvun.dat"
    chown -h nobody "$work/shared/Karvun.dat"
    (cd "$work/shared" && replay_ranking_case "a link another user planted" "$from_new")
fi
cp "$work/player.dat" Karvun.dat

# ===== Escape in the replay's window ends it early =====
start_game SDL_AUDIODRIVER=dummy "$karvun" --replay "$keys" --verbose 2>"$work/escape.err"
wait_for_window "$pid"
wait_for_frames 30
xdotool windowfocus --sync "$window"
xdotool key Escape
wait_for_exit "$pid" 5
shown=$(report "$work/escape.err" | cut -d' ' -f1)
[ -n "$shown" ] && [ "$shown" -lt "$frames" ] || fail "Escape did not end the replay early ($shown of $frames frames)"

# ===== A crash keeps what was flushed when the game started =====
start_game SDL_AUDIODRIVER=dummy "$karvun" --record "$work/crash.keys" 2>"$work/crash.err"
wait_for_window "$pid"
wait_for_frames 60
hold_key space 0.1
wait_for_frames 18
kill -KILL "$pid"
wait_for_exit "$pid" 5
crash_frames=$(awk '!/^#/ && NF { n += $1 } END { print n + 0 }' "$work/crash.keys")
grep -q ' 57$' "$work/crash.keys" || fail "the Space that started the game was lost in the crash: $(cat "$work/crash.keys")"
[ "$crash_frames" -ge 40 ] || fail "only $crash_frames frames survived the crash"
"$sim" --keys "$work/crash.keys" --frames "$crash_frames" >"$work/crash.out" || fail "the crashed recording does not replay"
[ "$(tail -n1 "$work/crash.out" | cut -d' ' -f3)" = 1 ] || fail "the crashed recording does not reach the game: $(tail -n1 "$work/crash.out")"
echo "killed after a game started: $crash_frames frames kept"

# ===== The replay's ranking panel is the one the recorded game showed =====
# A ranking before the game, which the game's score joins; the recording keeps the ranking it started from.
panel_keys="$work/panel.keys"
# Which discs come depends on when Space lands, so a game of six drops may capture nothing: the panel's check
# needs a score that joins the ranking, so a game that scored nothing is played again (a few tries at most).
for attempt in 1 2 3 4 5; do
    printf '[Ranking]\r\nten_1=3\r\nten_2=2\r\nten_3=1\r\n' >Karvun.dat
    rm -f "$panel_keys"
    start_game SDL_AUDIODRIVER=dummy "$karvun" --record "$panel_keys" 2>"$work/panel.err"
    wait_for_window "$pid"
    game_window=$window
    wait_for_frames 30
    import -window "$game_window" -crop 300x222+320+130 +repage "$work/panel-recorded.png"
    hold_key space 0.1
    for i in $(seq 6); do
        if [ $((i % 2)) = 0 ]; then hold_frames Left 18; else hold_frames Right 12; fi
        hold_frames Down 30
    done
    quit_with_escape "$pid"
    wait_for_exit "$pid" 5
    [ "$status" = 0 ] || fail "the recorded game ended with status $status: $(cat "$work/panel.err")"
    grep -qx '# ranking 3 2 1' "$panel_keys" || fail "the recording does not name its ranking: $(head -n3 "$panel_keys")"
    best=$(sed -n 's/^ten_1=\([0-9]*\).*/\1/p' Karvun.dat)
    [ "${best:-0}" -gt 3 ] && break
    # A score that did not join must be one too small to: the recording says what the game scored.
    "$sim" --keys "$panel_keys" >"$work/panel.sim" || fail "the panel game's recording does not replay"
    sim_score=$(tail -n1 "$work/panel.sim" | cut -d' ' -f4)
    [ "${sim_score:-0}" -le 3 ] || fail "the recording scores $sim_score, which the ranking did not take: $(cat Karvun.dat)"
    echo "panel game $attempt scored $sim_score, too little to join the ranking; played again"
done
[ "${best:-0}" -gt 3 ] || fail "the game's score did not join the ranking: $(cat Karvun.dat)"
# Shown again, the panel is the recorded game's, not one that already holds that game's score.
start_game SDL_AUDIODRIVER=dummy "$karvun" --replay "$panel_keys" 2>"$work/panel-replay.err"
wait_for_window "$pid"
wait_for_frames 20
import -window "$window" -crop 300x222+320+130 +repage "$work/panel-replayed.png"
wait_for_exit "$pid" 60
[ "$status" = 0 ] || fail "the replay ended with status $status: $(cat "$work/panel-replay.err")"
differing=$(compare -metric AE "$work/panel-recorded.png" "$work/panel-replayed.png" null: 2>&1 || true)
[ "$differing" = 0 ] || fail "$differing pixels of the replay's ranking panel differ from the recorded game's"
[ "$(sed -n 's/^ten_1=\([0-9]*\).*/\1/p' Karvun.dat)" = "$best" ] || fail "the replay changed the ranking file"
echo "the replay's ranking panel: the recorded game's, pixel for pixel (its best score $best joined after it)"

# ===== The X server lost during a replay: the line says what was kept, and the ranking file stays =====
cp "$work/windowed.dat" Karvun.dat
start_xvfb  # a server of its own, killed below
start_game SDL_AUDIODRIVER=dummy "$karvun" --replay "$keys" 2>"$work/lost.err"
wait_for_window "$pid"
wait_for_frames 30
kill -KILL "$xvfb_pid"
wait_for_exit "$pid" 10
[ "$status" = 1 ] || fail "the replay whose display was lost ended with status $status: $(cat "$work/lost.err")"
said="karvun: the connection to the display $DISPLAY was lost; the ranking file is as it was (a replay ranks its scores apart)"
grep -qxF "$said" "$work/lost.err" || fail "not the line on stderr: $(cat "$work/lost.err")"
cmp -s Karvun.dat "$work/windowed.dat" || fail "the replay whose display was lost changed the ranking file"
echo "the display lost during a replay: $(cat "$work/lost.err")"

# ===== Refusals, before any window opens =====
cp "$keys" "$work/kept.keys"
status=0
"$karvun" --record "$keys" 2>"$work/exists.err" || status=$?
[ "$status" = 2 ] || fail "recording over an existing file: status $status"
grep -qF "karvun: cannot record into $keys: File exists" "$work/exists.err" || fail "message: $(cat "$work/exists.err")"
cmp -s "$keys" "$work/kept.keys" || fail "the existing recording was changed"
printf '5 57\nfive 57\n' >"$work/bad.keys"
status=0
"$karvun" --replay "$work/bad.keys" 2>"$work/bad.err" || status=$?
[ "$status" = 2 ] || fail "replaying a bad file: status $status"
grep -qF "karvun: $work/bad.keys: line 2: expected a frame count from 1 up, then scan codes" "$work/bad.err" ||
    fail "message: $(cat "$work/bad.err")"
echo PASS
