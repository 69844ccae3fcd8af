#!/usr/bin/env bash
# How the windowed game ends, one row per way: Escape, the close button, SIGTERM, SIGINT, SIGHUP, a lost X
# server, its window destroyed by another client (in play and while paused), and SIGTERM or SIGKILL while
# the fatal error's box is up. For each: the exit status, whether the ranking was saved at the end (and
# never lost), the settings' volume change kept (but for the box's rows), and, for the box, that the box went
# with the game.
# Each row runs in an X server of its own, since one of them kills it.
# Usage: process_end.sh KARVUN ASSETS_DIR CLOSE_WINDOW
karvun=$(realpath "$1")
assets=$(realpath "$2")
closer=$(realpath "$3")
source "$(dirname "$0")/windowed_common.sh"
set +e

make_game_dir "$assets"
game="$work/game"
ranking=$'[Ranking]\r\nten_1=900\r\nten_2=500\r\nten_3=100\r\n'
settings="$XDG_CONFIG_HOME/karvun/settings.ini"
failures=0
cases=0

# A save writes the ranking file only where it changes it, so the test changes it first in a way the game
# reads the same but writes otherwise (a space after the third value): the end's save, where it runs,
# rewrites the file.
mark_ranking() { sed -i 's/^ten_3=\([0-9]*\)\r$/ten_3=\1 \r/' "$game/Karvun.dat"; }
stamp() { stat -c '%i %.9Y' "$game/Karvun.dat" 2>/dev/null; }

# Waits for the game to show frames (every file loaded, the start-up save done); a failure is
# one of the row's, not the script's.
wait_for_start() {
    local deadline=$(($(now_ms) + patience_ms))
    while [[ $(frames_shown) -lt 3 ]]; do
        [[ $(now_ms) -lt $deadline ]] && kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.05
    done
}

# Waits for the pause's picture over the game in window $1 (the game then draws nothing); false when it does
# not come. In a subshell, so that a failure is the row's, not the script's.
wait_for_pause_picture() { (wait_for_still "$1"); }

# Waits for the fatal error's box; its window id goes to $box.
wait_for_box() {
    local deadline=$(($(now_ms) + patience_ms))
    box=""
    while [[ -z "$box" ]]; do
        [[ $(now_ms) -lt $deadline ]] || return 1
        box=$(xwininfo -root -tree 2>/dev/null | awk '/"Error!!"/ && !box { box = $1 } END { print box }')
        sleep 0.1
    done
}

# The processes started under $1, its children and theirs.
descendants() {
    local p
    for p in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        echo "$p"
        descendants "$p"
    done
}

# end_case NAME HOW STATUS SAVED: runs the game, plays a little (or waits for the box), ends it by HOW and
# checks the exit status and whether the ranking file was written at the end (yes/no).
end_case() {
    local name=$1 how=$2 want_status=$3 want_saved=$4 why="" before after xvfb box_pids=""
    cases=$((cases + 1))
    printf '%s' "$ranking" >"$game/Karvun.dat"
    rm -f "$work/frames.log" "$settings"
    start_xvfb
    xvfb=$started
    (cd "$game" && exec env SDL_AUDIODRIVER=dummy KARVUN_FRAME_LOG="$work/frames.log" "$karvun") 2>"$work/end.err" &
    pid=$!
    if [[ $how == box-* ]]; then
        wait_for_box || why="no message box"
        mark_ranking
        before=$(stamp)
        box_pids=$(descendants "$pid")
        [[ -n "$box_pids" ]] || why="${why:+$why, }no process shows the box"
    else
        wait_for_start || why="no frames"
        # A game in play: Space starts it (and saves), Down lands a few discs; the volume a step down (the
        # window's own keys come only to the focused window), which every ending must keep.
        windows=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null)
        xdotool windowfocus --sync "${windows%%$'\n'*}"
        hold_key space 0.1
        sleep 0.1
        hold_key Down 1.5
        hold_key minus 0.1
        if [[ $how == destroy-paused ]]; then
            # Paused, the game draws nothing.
            hold_key p 0.1
            wait_for_pause_picture "${windows%%$'\n'*}" || why="the game did not pause"
        fi
        mark_ranking
        before=$(stamp)
        sleep 0.05
    fi
    case $how in
        escape) end_with_escape ;;
        close) windows=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); "$closer" "${windows%%$'\n'*}" ;;
        term | box-term) kill -TERM "$pid" ;;
        int) kill -INT "$pid" ;;
        hup) kill -HUP "$pid" ;;
        box-kill) kill -KILL "$pid" ;;
        box-dismiss) xdotool windowfocus --sync "$box" key Return ;;
        lost-x) kill -KILL "$xvfb" ;;
        destroy | destroy-paused) windows=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); xdotool windowclose "${windows%%$'\n'*}" ;;
    esac
    local deadline=$(($(now_ms) + patience_ms)) status
    while kill -0 "$pid" 2>/dev/null && [[ $(now_ms) -lt $deadline ]]; do sleep 0.05; done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        why="${why:+$why, }no end within $((patience_ms / 1000)) s"
    fi
    wait "$pid"
    status=$?
    after=$(stamp)
    last_status=$status
    [[ "$want_status" == any || "$status" == "$want_status" ]] || why="${why:+$why, }exit status $status, not $want_status"
    local saved=no
    [[ "$after" != "$before" ]] && saved=yes
    [[ $saved == "$want_saved" ]] || why="${why:+$why, }ranking saved at the end: $saved, not $want_saved"
    # Never lost: the three scores are all still there (a game's score may have joined them).
    local b0 b1 b2
    b0=$(sed -n 's/^ten_1=\([0-9]*\) *\r*$/\1/p' "$game/Karvun.dat")
    b1=$(sed -n 's/^ten_2=\([0-9]*\) *\r*$/\1/p' "$game/Karvun.dat")
    b2=$(sed -n 's/^ten_3=\([0-9]*\) *\r*$/\1/p' "$game/Karvun.dat")
    [[ ${b0:-0} -ge 900 && ${b1:-0} -ge 500 && ${b2:-0} -ge 100 ]] ||
        why="${why:+$why, }the ranking file lost scores: $(tr '\r\n' ' ' <"$game/Karvun.dat")"
    if [[ $how == box-* && $how != box-dismiss ]]; then
        # The box's processes go with the game: given the patience's time, none is left but zombies.
        local p gone_by=$(($(now_ms) + patience_ms)) left=1
        while [[ $left -eq 1 && $(now_ms) -lt $gone_by ]]; do
            left=0
            for p in $box_pids; do
                [[ $(ps -o stat= -p "$p" 2>/dev/null | cut -c1) == [^Z] ]] && left=1
            done
            [[ $left -eq 0 ]] || sleep 0.05
        done
        for p in $box_pids; do
            # A zombie has ended; only its reaping is left to whoever inherited it.
            local state
            state=$(ps -o stat= -p "$p" 2>/dev/null | cut -c1)
            if [[ -n "$state" && "$state" != Z ]]; then why="${why:+$why, }the box's process $p outlived the game"; fi
        done
        if [[ $(xwininfo -root -tree 2>/dev/null) == *'"Error!!"'* ]]; then why="${why:+$why, }the box is still shown"; fi
    fi
    if [[ $how != box-* ]] && ! grep -qE $'^volume=9\r?$' "$settings" 2>/dev/null; then
        why="${why:+$why, }the volume change is not in the settings: $(tr '\r\n' '  ' <"$settings" 2>/dev/null)"
    fi
    if [[ $how == lost-x ]] && ! grep -q 'the connection to the display .* was lost; the ranking is saved' "$work/end.err"; then
        why="${why:+$why, }no message on stderr: $(head -c 300 "$work/end.err")"
    fi
    if [[ $how == destroy* ]]; then
        local said
        said=$(cat "$work/end.err")
        [[ $said == "karvun: the game's window was destroyed by another program; the game ends as when it is closed" ]] ||
            why="${why:+$why, }not the one line on stderr: $(head -c 300 "$work/end.err")"
    fi
    if [[ $how != lost-x ]]; then kill -TERM "$xvfb" 2>/dev/null; fi
    wait "$xvfb" 2>/dev/null
    if [[ -n "$why" ]]; then
        failures=$((failures + 1))
        echo "FAIL $name: $why"
        sed -n '1,5s/^/  stderr: /p' "$work/end.err"
    else
        echo "ok   $name: status $status, saved at the end: $saved$([[ $how == box-* ]] || echo ', the volume change kept in settings.ini')"
    fi
}

end_case "Escape" escape 0 yes
end_case "the close button" close 0 yes
end_case "SIGTERM" term 0 yes
end_case "SIGINT" int 0 yes
end_case "SIGHUP (the terminal closed)" hup 0 yes
end_case "the X server lost" lost-x 1 yes
# Another client destroys the window (xdotool windowclose): the requests on it fail, and the game ends as its
# close button ends it.
end_case "the window destroyed by another client" destroy 0 yes
end_case "the window destroyed by another client while paused" destroy-paused 0 yes

# The fatal error's box: dismissed, it ends the process with the fatal path's status; a signal while it is up
# must give that status too (SIGKILL aside), and take the box with the game.
mv "$game/Bild/Ranking.bmp" "$work/Ranking.bmp"
end_case "the box dismissed" box-dismiss any no
fatal_status=$last_status
end_case "SIGTERM during the box" box-term "$fatal_status" no
end_case "SIGKILL during the box" box-kill 137 no
mv "$work/Ranking.bmp" "$game/Bild/Ranking.bmp"

echo "$((cases - failures)) of $cases cases passed"
[[ $failures -eq 0 ]]
