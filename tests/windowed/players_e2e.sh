#!/usr/bin/env bash
# The players' additions in the windowed game, in a virtual X server, one part per run so that ctest can run
# them side by side: pause freezes the game and resumes it, mute is silence, and the settings file is
# written ("pause"); read back, with a bad value named once (and replaced) and the player's own lines kept, and a
# terminate signal while paused ("settings"); --no-sound opens no device ("no_sound"); and under a window
# manager the window keeps its minimum size and its restored size and fullscreen ("window_manager").
# Usage: players_e2e.sh KARVUN_EXECUTABLE ASSETS_DIR PART
karvun=$(realpath "$1")
assets=$(realpath "$2")
part=$3
source "$(dirname "$0")/windowed_common.sh"

start_xvfb
make_game_dir "$assets"
game="$work/game"
settings="$XDG_CONFIG_HOME/karvun/settings.ini"
mkdir -p "$XDG_CONFIG_HOME/karvun"
cd "$game"

# Waits for the game's window ($pid's), checks its client area is $1 x $2, and gives it the focus once the
# game shows frames (the window's own keys, pause and volume, come only to the focused window); the window
# goes to $game_window.
focused_window_of_size() {
    wait_for_window "$pid"
    game_window=$window
    client_origin "$game_window"
    [ "$cw x $ch" = "$1 x $2" ] || fail "the window is $cw x $ch, not $1 x $2"
    wait_for_frames 10
    xdotool windowfocus --sync "$game_window"
}
# A settings file as a player may have edited it: a comment of theirs, 800 x 600, volume 7, a bad value.
edited_settings() {
    printf '; my own note\r\n[Settings]\r\nfullscreen=%s\r\nwindow_width=800\r\nwindow_height=600\r\n' "${1:-off}"
    printf 'integer_scaling=off\r\nvolume=7\r\nmute=maybe\r\n'
}

# ===== Pause, volume and mute; the settings file written at the end =====
pause_part() {
    [ ! -e "$settings" ] || fail "a settings file before the first run"
    start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$audio" "$karvun" 2>"$work/play.err"
    focused_window_of_size 640 480
    tap_frames space
    shot before
    tap p
    wait_for_still
    shot_now paused1
    local f1 f2 f3 f4
    f1=$(frames_shown)
    # The game's keys are not counted while paused: Down held for a second moves nothing.
    hold_key Down 1
    shot_now paused2
    f2=$(frames_shown)
    [ "$f1" = "$f2" ] || fail "frames were shown while paused ($f1, then $f2)"
    [ "$(crop_sig paused1 0 0 640 480)" = "$(crop_sig paused2 0 0 640 480)" ] ||
        fail "the paused picture changed within a second"
    # The paused picture is the last one, dimmed: the clear colour 192 becomes half of it, and the word is white.
    local dimmed
    dimmed=$(pixel paused1 5 5)
    [ "$dimmed" = "96,96,96" ] || [ "$dimmed" = "95,95,95" ] || fail "the paused picture is not dimmed: $dimmed at (5, 5)"
    [ "$(pixel paused1 210 215)" = "255,255,255" ] || fail "no PAUSE over the picture: $(pixel paused1 210 215)"
    # Away from the word, the whole picture is the one before the pause, darkened.
    crop before 0 300 640 180 before_bottom
    crop paused1 0 300 640 180 paused_bottom
    convert "$work/before_bottom.png" -evaluate multiply 0.498 "$work/before_dimmed.png"
    local differing
    differing=$(compare -metric AE -fuzz 1.5% "$work/before_dimmed.png" "$work/paused_bottom.png" null: 2>&1 || true)
    [ "$differing" = 0 ] || fail "$differing pixels of the paused picture are not the last picture dimmed"
    echo "paused: no frame shown for a second, the picture still and dimmed ($dimmed where the clear colour was)"

    # The same key resumes: frames go on, the picture is bright again.
    xdotool keydown p
    sleep 0.1
    xdotool keyup p
    wait_for_frames 20
    shot resumed
    [ "$(pixel resumed 5 5)" = "192,192,192" ] || fail "still dimmed after resuming: $(pixel resumed 5 5)"
    tap Pause
    wait_for_still
    f4=$(frames_shown)
    sleep 0.5
    [ "$(frames_shown)" = "$f4" ] || fail "the Pause key did not pause"
    xdotool keydown Pause
    sleep 0.1
    xdotool keyup Pause
    wait_for_frames 1  # fails unless the Pause key resumed

    # Mute: the overlay says so, and nothing is heard while discs land and rows rise.
    tap m
    shot muted
    [ "$(crop_sig muted 400 98 212 30)" != "$(crop_sig resumed 400 98 212 30)" ] || fail "no volume overlay after M"
    wait_for_frames 6
    local muted_from muted_to i
    muted_from=$(audio_seconds)
    xdotool keydown Down
    for i in $(seq 16); do
        if [ $((i % 2)) = 0 ]; then hold_key Left 0.6; else hold_key Right 0.6; fi
    done
    xdotool keyup Down
    muted_to=$(audio_seconds)
    loud=$(audio_max "$muted_from" "$muted_to")
    [ "$loud" = "0.000000" ] || fail "sound while muted: largest amplitude $loud from $muted_from s to $muted_to s"
    echo "muted: $muted_from s to $muted_to s of the disk audio are silent while discs landed"
    # Unmuted, the landings are heard again.
    tap m
    wait_for_frames 6
    land_discs_until_heard 40 "$(audio_seconds)"
    heard "$loud" || fail "no sound after unmuting (largest amplitude $loud)"
    local peak
    peak=$(audio_max 0)
    awk -v a="$peak" 'BEGIN { exit !(a < 1.0) }' || fail "the mix reached full scale: $peak"

    # Three steps down: the overlay shows seven bars.
    for _ in 1 2 3; do tap minus; done
    shot volume7
    [ "$(lit_bars volume7)" = 7 ] || fail "$(lit_bars volume7) bars lit after three steps down"
    # The overlay goes after a moment (1.5 s).
    wait_for_frames 110
    shot later
    [ "$(lit_bars later)" = 0 ] || fail "the volume overlay stays"

    end_with_escape
    wait_for_exit "$pid" 5
    [ "$status" = 0 ] || fail "karvun ended with status $status: $(cat "$work/play.err")"
    local noise line
    noise=$(grep -v -e 'You are using the SDL disk i/o audio driver' -e 'Writing to file \[' "$work/play.err" || true)
    [ -z "$noise" ] || fail "console noise in normal play: $noise"
    [ -f "$settings" ] || fail "no settings file after the first run"
    for line in fullscreen=off window_width=640 window_height=480 volume=7 mute=off integer_scaling=off \
        background_keyboard=off; do
        grep -q "^$line"$'\r'"\?$" "$settings" || fail "the settings file lacks $line: $(cat "$settings")"
    done
    echo "settings written: $(tr -d '\r' <"$settings" | grep -c =) settings"
}

# ===== Read back, a bad value named once, and the player's own lines kept; SIGTERM while paused =====
settings_part() {
    edited_settings >"$settings"
    start_game SDL_AUDIODRIVER=dummy "$karvun" 2>"$work/second.err"
    focused_window_of_size 800 600  # the settings' size
    tap equal
    shot volume8
    [ "$(lit_bars volume8 800)" = 8 ] || fail "the volume was not read back: $(lit_bars volume8 800) bars after a step up from 7"
    end_with_escape
    wait_for_exit "$pid" 5
    [ "$status" = 0 ] || fail "status $status with a bad value"
    [ "$(wc -l <"$work/second.err")" = 1 ] && grep -q "settings.ini: mute = \"maybe\": not on or off; the default (off) is used" \
        "$work/second.err" || fail "not one line naming the bad value: $(cat "$work/second.err")"
    grep -q "^; my own note"$'\r'"$" "$settings" || fail "the player's comment was lost"
    grep -q "^mute=off"$'\r'"$" "$settings" || fail "the bad line was not replaced by the value in use"
    grep -q "^volume=8"$'\r'"$" "$settings" || fail "the changed volume was not written"
    [ "$(ls -A "$XDG_CONFIG_HOME/karvun")" = settings.ini ] || fail "files left beside the settings: $(ls -A "$XDG_CONFIG_HOME/karvun")"
    echo "settings read back: 800 x 600, volume 7 then 8; the bad value named once and replaced"

    # A terminate signal while paused ends the game as closing it does.
    rm -f "$game/Karvun.dat"
    start_game SDL_AUDIODRIVER=dummy "$karvun" 2>"$work/term.err"
    wait_for_window "$pid"
    wait_for_frames 10
    xdotool windowfocus --sync "$window"
    tap p
    wait_for_still
    kill -TERM "$pid"
    wait_for_exit "$pid" 5
    [ "$status" = 0 ] || fail "status $status after SIGTERM while paused: $(cat "$work/term.err")"
    grep -q '^\[Ranking\]' "$game/Karvun.dat" || fail "no ranking saved after SIGTERM while paused"
    echo "SIGTERM while paused: status 0, the ranking saved"
}

# ===== --no-sound: no device at all; a failing device names the option =====
no_sound_part() {
    printf '[Settings]\r\nextra_keys_left=A\r\n' >"$settings"
    start_game SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/nosound.raw" "$karvun" --no-sound 2>"$work/nosound.err"
    wait_for_window "$pid"
    client_origin "$window"
    wait_for_frames 10
    xdotool windowfocus --sync "$window"
    # The settings' extra key for Left reaches the game: A moves the falling disc (the board's top rows change
    # before the disc's first step down, two seconds in).
    tap_frames space
    shot extra_before
    hold_frames a 15
    shot extra_after
    [ "$(crop_sig extra_before 37 37 333 83)" != "$(crop_sig extra_after 37 37 333 83)" ] ||
        fail "the extra key A of the settings did not move the disc"
    end_with_escape
    wait_for_exit "$pid" 5
    [ "$status" = 0 ] || fail "status $status with --no-sound"
    [ ! -e "$work/nosound.raw" ] || fail "--no-sound opened the sound device"
    [ ! -s "$work/nosound.err" ] || fail "output with --no-sound: $(cat "$work/nosound.err")"
    # A device that fails is no fatal error any more: silent_start.sh plays a game without one.
    "$karvun" --bogus 2>"$work/bogus.err" && fail "an unknown option was accepted"
    grep -q "unknown option '--bogus'" "$work/bogus.err" || fail "no message for an unknown option"
    echo "--no-sound: no device opened (and A, an extra key of the settings, moved the disc)"
}

# ===== Under a window manager: the minimum size, the restored size and fullscreen =====
window_manager_part() {
    start_window_manager
    edited_settings on >"$settings"
    start_game SDL_AUDIODRIVER=dummy "$karvun" 2>"$work/wm.err"
    wait_for_window "$pid"
    local game_window=$window
    wait_for_client_size "$game_window" 1024 768 || fail "fullscreen was not restored: the window is $cw x $ch"
    wait_for_frames 10
    xdotool windowfocus --sync "$game_window"
    tap F11
    wait_for_client_size "$game_window" 800 600 || fail "leaving fullscreen gave $cw x $ch, not the remembered 800 x 600"
    xdotool windowsize "$game_window" 100 100
    # The game answers the resize in its frames: some frames later the size it keeps stands.
    wait_for_frames 30
    client_origin "$game_window"
    [ "$cw" -ge 320 ] && [ "$ch" -ge 240 ] || fail "the window shrank to $cw x $ch"
    echo "minimum size held: asked for 100 x 100, got $cw x $ch"
    xdotool windowsize "$game_window" 500 400
    wait_for_client_size "$game_window" 500 400 || fail "the window could not be made 500 x 400 ($cw x $ch)"
    wait_for_frames 10
    # Closing the window (Alt+F4 of the window manager) while paused ends the game with the ranking saved.
    rm -f "$game/Karvun.dat"
    tap p
    wait_for_still
    xdotool key alt+F4
    wait_for_exit "$pid" 5
    [ "$status" = 0 ] || fail "status $status after closing the paused window: $(cat "$work/wm.err")"
    grep -q '^\[Ranking\]' "$game/Karvun.dat" || fail "no ranking saved after closing while paused"
    local line
    for line in fullscreen=off window_width=500 window_height=400; do
        grep -q "^$line"$'\r'"$" "$settings" || fail "the settings file lacks $line: $(cat "$settings")"
    done
    echo "restored: fullscreen, then 800 x 600; closed while paused: ranking and 500 x 400 saved"
}

case $part in
    pause | settings | no_sound | window_manager) "${part}_part" ;;
    *) fail "unknown part '$part' (pause, settings, no_sound or window_manager)" ;;
esac
echo PASS
