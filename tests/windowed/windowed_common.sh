# Shared by the windowed tests: a private Xvfb, a scratch copy of the game's files, and cleanup by process group.
# Sourced, not run. Needs: Xvfb, xdotool, xwininfo, ImageMagick, sox.

set -euo pipefail
# The game's file lists (ATLASES, SOUNDS).
# shellcheck source=../bad_assets/make_assets.sh
source "$(dirname "${BASH_SOURCE[0]}")/../bad_assets/make_assets.sh"

work=$(mktemp -d "${TMPDIR:-/tmp}/karvun-windowed.XXXXXX")
groups=()  # process groups we started, killed on exit

cleanup() {
    local pg
    for pg in "${groups[@]}"; do kill -TERM -- "-$pg" 2>/dev/null || true; done
    sleep 0.2
    for pg in "${groups[@]}"; do kill -KILL -- "-$pg" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The game's settings file goes to the scratch directory, never to the user's own.
export XDG_CONFIG_HOME="$work/config"

# SDL's disk audio driver writes what the game mixes: 32-bit floats, stereo, 44.1 kHz, as sox reads it.
disk_audio=(-t raw -r 44100 -e floating-point -b 32 -c 2 -L)
disk_audio_bytes_per_second=352800

# Mesa's GL driver compiles code at run time and unloads it at exit, leaving allocations that the leak
# checker cannot trace to any module (ours included); the sanitizer's other checks stay on.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Starts "$@" in a process group of its own and records it; the pid is left in $started.
start_group() {
    setsid "$@" &
    started=$!
    groups+=("$started")
}

# A private X server on a display number it picks itself, its screen XVFB_SCREEN (1024x768x24 unless set).
# On a busy machine a server that has said it is ready is now and then not reachable (its socket lost to
# another server's shutdown); such a server is replaced, up to three times.
start_xvfb() {
    local numberfile="$work/displayfd" attempt deadline
    for attempt in 1 2 3; do
        rm -f "$numberfile"
        deadline=$(($(now_ms) + 10000))
        start_group Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$numberfile" 2>"$work/xvfb.log"
        xvfb_pid=$started
        # The server writes its display number and a newline once it accepts clients.
        until grep -q '^[0-9][0-9]*$' "$numberfile" 2>/dev/null; do
            [ "$(now_ms)" -lt "$deadline" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
            sleep 0.05
        done
        export DISPLAY=":$(head -n1 "$numberfile")"
        unset WAYLAND_DISPLAY
        local _
        for _ in $(seq 20); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
        kill -TERM -- "-$xvfb_pid" 2>/dev/null || true
    done
    fail "no reachable Xvfb in three tries"
}

# The game's files in a scratch directory: those of assets/ that exist, throwaway ones for the rest.
# $1: the repository's assets directory; the copy goes to $work/game.
make_game_dir() {
    local assets=$1 dir="$work/game" f
    mkdir -p "$dir/Bild" "$dir/Ton"
    [ -d "$assets" ] && cp -r "$assets/." "$dir/"
    rm -f "$dir/Karvun.dat"
    # Flat colours on the rectangles the game draws from; pure black, the transparent colour, elsewhere.
    [ -f "$dir/Bild/Karvun.bmp" ] || convert -size 256x256 xc:black \
        -fill 'rgb(200,40,40)' -draw 'rectangle 0,0 31,191' \
        -fill 'rgb(240,240,60)' -draw 'rectangle 128,0 159,191' \
        -fill 'rgb(40,90,160)' -draw 'rectangle 160,0 193,33' \
        -fill 'rgb(30,30,30)' -draw 'rectangle 161,1 192,32' \
        -fill 'rgb(20,160,60)' -draw 'rectangle 160,64 255,95' \
        -fill 'rgb(250,120,0)' -draw 'rectangle 0,192 127,207' \
        -fill 'rgb(0,120,250)' -draw 'rectangle 0,208 127,223' \
        -fill 'rgb(90,60,120)' -draw 'rectangle 0,224 207,255' \
        -type TrueColor "BMP3:$dir/Bild/Karvun.bmp"
    [ -f "$dir/Bild/Ranking.bmp" ] || convert -size 256x256 xc:'rgb(120,60,200)' -type TrueColor "BMP3:$dir/Bild/Ranking.bmp"
    local i=0
    for f in "${SOUNDS[@]}"; do
        [ -f "$dir/$f" ] || sox -q -n -r 44100 -c 2 -b 16 "$dir/$f" synth 0.3 sine $((300 + 60 * i)) vol 0.5
        i=$((i + 1))
    done
}

# Waits until a top-level window of process $1 is mapped; its id goes to $window.
wait_for_window() {
    local pid=$1 deadline=$(($(now_ms) + 10000))
    window=""
    while [ "$(now_ms)" -lt "$deadline" ]; do
        kill -0 "$pid" 2>/dev/null || fail "karvun ended before its window appeared"
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)
        window=${window%%$'\n'*}
        [ -n "$window" ] && return 0
        sleep 0.1
    done
    fail "no window of karvun within 10 s"
}

# Waits up to $2 seconds for process $1 to end; its status goes to $status.
wait_for_exit() {
    local pid=$1 deadline=$(($(now_ms) + $2 * 1000))
    while kill -0 "$pid" 2>/dev/null; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "karvun did not end within $2 s"
        # A finished child stays a zombie until waited for; kill -0 still succeeds on it.
        if [ "$(ps -o stat= -p "$pid" 2>/dev/null | cut -c1)" = Z ]; then break; fi
        sleep 0.05
    done
    status=0
    wait "$pid" || status=$?
}

# Holds a key down for $2 seconds (polling misses shorter taps).
hold_key() {
    xdotool keydown "$1"
    sleep "$2"
    xdotool keyup "$1"
}

# Frame-interval statistics of a present log (microseconds, one a line): "median p99" in milliseconds.
frame_stats() {
    awk 'NR > 1 { print $1 - last } { last = $1 }' "$1" | sort -n |
        awk '{ v[NR] = $1 } END {
            if (NR < 10) { print "0 0"; exit }
            m = v[int((NR + 1) / 2)]; p = v[int(NR * 0.99 + 0.5)]
            printf "%.3f %.3f %d\n", m / 1000, p / 1000, NR }'
}

# Another X client that can take the focus, so that keys reach the game without its window having it; its
# window id goes to $holder.
start_focus_holder() {
    start_group xmessage -geometry +700+600 "focus holder"
    holder=""
    local _
    for _ in $(seq 100); do
        holder=$(xdotool search --onlyvisible --class xmessage 2>/dev/null || true)
        holder=${holder%%$'\n'*}
        [ -n "$holder" ] && return 0
        sleep 0.1
    done
    fail "the focus-holding window did not appear"
}

# Presses Escape afresh until process $1 has ended (a press can fall between two polls).
quit_with_escape() {
    local pid=$1 i
    for i in $(seq 20); do
        hold_key Escape 0.05
        sleep 0.1
        kill -0 "$pid" 2>/dev/null || return 0
        [ "$(ps -o stat= -p "$pid" 2>/dev/null | cut -c1)" != Z ] || return 0
    done
}

# Waits up to 10 s for the fatal error's message box (caption "Error!!") and dismisses it with Return, as a
# player would; $1: the game's stderr file, shown when it does not come.
dismiss_error_box() {
    local box="" deadline=$(($(now_ms) + 10000))
    while [ -z "$box" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "no message box within 10 s: $(cat "$1")"
        box=$(xwininfo -root -tree | awk '/"Error!!"/ && !box { box = $1 } END { print box }')
        sleep 0.1
    done
    sleep 0.2
    xdotool windowfocus --sync "$box"
    xdotool key Return
}
