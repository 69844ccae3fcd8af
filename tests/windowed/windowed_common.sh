# Shared by the windowed tests: a private Xvfb, a scratch copy of the game's files, and cleanup by process group.
# Sourced, not run. Needs: Xvfb, xdotool, xwininfo, ImageMagick, sox.

set -euo pipefail
# A command that ends the script under set -e says which it was (a test must never fail in silence).
set -E
trap 'err_status=$?; case $- in *e*) echo "FAIL: line $LINENO of ${0##*/}: \"$BASH_COMMAND\" ended with status $err_status" >&2 ;; esac' ERR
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
# Scripted runs start without a settings file: the help that opens by itself on a first start would pause
# them. The test of that help sets it again.
export KARVUN_FIRST_HELP=off
# Every game a test starts logs its presented frames here (the time of each, one a line): the tests wait on
# it instead of on the clock. start_game begins it afresh.
frame_log="$work/frames.log"
export KARVUN_FRAME_LOG="$frame_log"

# SDL's disk audio driver writes what the game mixes: 16-bit samples, stereo, 44.1 kHz, as sox reads it.
disk_audio=(-t raw -r 44100 -e signed -b 16 -c 2 -L)
disk_audio_bytes_per_second=176400

# Mesa's GL driver compiles code at run time and unloads it at exit, leaving allocations that the leak
# checker cannot trace to any module (ours included); the sanitizer's other checks stay on.
export ASAN_OPTIONS="${ASAN_OPTIONS:-}${ASAN_OPTIONS:+:}detect_leaks=0"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# How long a wait for something the test caused (a server up, a window shown, a box, a size) may take before
# the test calls it a hang. A guard, not a measure: on two busy cores a start that takes a fraction of a second
# when idle has taken over ten, so it is generous; a test that measures time says so on its own.
patience_ms=60000

# Starts "$@" in a process group of its own and records it; the pid is left in $started.
start_group() {
    setsid "$@" &
    started=$!
    groups+=("$started")
}

# Starts openbox on the display and waits until it manages the screen: its check window is named
# on the root window (_NET_SUPPORTING_WM_CHECK) and carries its name.
start_window_manager() {
    start_group openbox 2>"$work/openbox.log"
    local deadline=$(($(now_ms) + patience_ms)) check="" name=""
    until [[ $name == *openbox* || $name == *Openbox* ]]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "openbox did not take the screen: $(cat "$work/openbox.log")"
        sleep 0.05
        check=$(xprop -root -notype _NET_SUPPORTING_WM_CHECK 2>/dev/null || true)
        [[ $check == *"window id # "* ]] || continue
        name=$(xprop -id "${check##*# }" -notype _NET_WM_NAME 2>/dev/null || true)
    done
}

# Starts the game ("$@": environment and command, as for env) in a process group of its own, with a fresh
# frame log; the pid goes to $pid (and $started).
start_game() {
    rm -f "$frame_log"
    start_group env "$@"
    pid=$started
}

# A private X server on a display number it picks itself, its screen XVFB_SCREEN (1024x768x24 unless set).
# On a busy machine a server that has said it is ready is now and then not reachable (its socket lost to
# another server's shutdown); such a server is replaced, up to three times.
start_xvfb() {
    local numberfile="$work/displayfd" attempt deadline
    for attempt in 1 2 3; do
        rm -f "$numberfile"
        deadline=$(($(now_ms) + patience_ms))
        start_group Xvfb -displayfd 3 -screen 0 "${XVFB_SCREEN:-1024x768x24}" -nolisten tcp -noreset 3>"$numberfile" 2>"$work/xvfb.log"
        xvfb_pid=$started
        # The server writes its display number and a newline once it accepts clients.
        until grep -q '^[0-9][0-9]*$' "$numberfile" 2>/dev/null; do
            kill -0 "$xvfb_pid" 2>/dev/null || { cat "$work/xvfb.log" >&2; fail "Xvfb ended before it started"; }
            [ "$(now_ms)" -lt "$deadline" ] || { cat "$work/xvfb.log" >&2; fail "Xvfb did not start"; }
            sleep 0.05
        done
        export DISPLAY=":$(head -n1 "$numberfile")"
        unset WAYLAND_DISPLAY
        local _
        for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && return 0; sleep 0.1; done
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

# The end-of-run line of --verbose in the stderr file $1: "karvun: F frames, L landings, score S" -> "F L S".
report() { sed -n 's/^karvun: \([0-9]*\) frames, \([0-9]*\) landings, score \([0-9]*\)$/\1 \2 \3/p' "$1"; }

# Waits until a top-level window of process $1 is mapped; its id goes to $window.
wait_for_window() {
    local pid=$1 deadline=$(($(now_ms) + patience_ms))
    window=""
    while [ "$(now_ms)" -lt "$deadline" ]; do
        kill -0 "$pid" 2>/dev/null || fail "karvun ended before its window appeared"
        window=$(xdotool search --onlyvisible --pid "$pid" 2>/dev/null || true)
        window=${window%%$'\n'*}
        [ -n "$window" ] && return 0
        sleep 0.1
    done
    fail "no window of karvun within $((patience_ms / 1000)) s"
}

# Waits for process $1 to end; its status goes to $status. $2: the seconds the end may take on a quiet
# machine; the wait is a hang guard, never shorter than the patience (on two busy cores an end that takes a
# tenth of a second when idle has taken over ten: the save's fsync and the X server's replies wait their turn).
wait_for_exit() {
    local pid=$1 limit=$(($2 * 1000 > patience_ms ? $2 * 1000 : patience_ms))
    local deadline=$(($(now_ms) + limit))
    while kill -0 "$pid" 2>/dev/null; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "karvun did not end within $((limit / 1000)) s"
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

# ===== Frames: the game's own clock, read from the frame log =====
frames_shown() {
    local n=0
    [ -f "$frame_log" ] && n=$(wc -l <"$frame_log")
    echo "$n"
}

# Waits until $1 more frames than now have been presented; fails when the game ($pid) ends first, or when it
# presents no frame at all for the patience's time (a hang). A slow machine only makes the wait longer.
wait_for_frames() {
    local target=$(($(frames_shown) + $1)) n last=-1 stalled_since
    stalled_since=$(now_ms)
    while n=$(frames_shown); [ "$n" -lt "$target" ]; do
        kill -0 "$pid" 2>/dev/null || fail "karvun ended while $1 frames were awaited"
        if [ "$n" != "$last" ]; then
            last=$n
            stalled_since=$(now_ms)
        fi
        [ $(($(now_ms) - stalled_since)) -lt "$patience_ms" ] ||
            fail "no frame presented for $((patience_ms / 1000)) s while $1 were awaited ($n of $target)"
        sleep 0.02
    done
}

# Waits until frame $1 of the run has been presented (counted from the game's start).
wait_for_frame_number() {
    local now
    now=$(frames_shown)
    [ "$now" -ge "$1" ] || wait_for_frames $(($1 - now))
}

# Waits until a screen over the game (the pause, the question, the help, the options) is up, so that the game
# presents no frame until it closes. A pause between frames is no sign: on a busy machine one frame can come
# a second after the last. The screen's own picture is: it is the last frame dimmed (the clear colour 192 at
# (5, 240) of the game's picture, left of the board, becomes 96), drawn once the last frame has been presented
# and logged. $1: the game's window (default $window), whose client area holds the picture, scaled to fit and
# centred.
wait_for_still() {
    local deadline=$(($(now_ms) + patience_ms)) edge="" x y
    client_origin "${1:-$window}"
    read -r x y < <(awk -v w="$cw" -v h="$ch" 'BEGIN { s = w / 640 < h / 480 ? w / 640 : h / 480
        printf "%d %d\n", (w - 640 * s) / 2 + 5 * s, (h - 480 * s) / 2 + 240 * s }')
    until [ "$edge" = "96,96,96" ] || [ "$edge" = "95,95,95" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "no screen over the game within $((patience_ms / 1000)) s ($edge at $x, $y)"
        kill -0 "$pid" 2>/dev/null || fail "karvun ended while a screen was awaited"
        sleep 0.05
        import -window root "$work/still.png"
        edge=$(pixel still "$x" "$y")
    done
}

# Holds a key down for $2 frames of the game (and at least the 40 ms that polling needs).
hold_frames() {
    xdotool keydown "$1"
    wait_for_frames "$2"
    xdotool keyup "$1"
}

# A key pressed as a player taps it (a tenth of a second: keys that pause the game stop its frames).
tap() { hold_key "$1" 0.1; }
# A game key (never one that pauses the game) tapped for six of the game's frames, a tenth of a second at its
# pace: a busy machine can stall the game for longer than a timed tap, which then falls between two of the
# game's reads of the keys.
tap_frames() { hold_frames "$1" 6; }

# ===== The picture: screenshots of the root window, read in the game's coordinates at ($ox, $oy) =====
# Window $1's client area: its place goes to $ox, $oy, its size to $cw, $ch.
client_origin() {
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ { print "ox=" $4 } /Absolute upper-left Y/ { print "oy=" $4 }
        /^ *Width:/ { print "cw=" $2 } /^ *Height:/ { print "ch=" $2 }')"
}

# Waits until window $1's client area is $2 x $3 (a window manager's resize is asynchronous); false after the
# patience's time.
wait_for_client_size() {
    local deadline=$(($(now_ms) + patience_ms))
    client_origin "$1"
    until [ "$cw x $ch" = "$2 x $3" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || return 1
        sleep 0.05
        client_origin "$1"
    done
}

# The screen into $work/$1.png, once the frames that show the last key have had time to reach the X server
# (six frames).
shot() {
    wait_for_frames 6
    import -window root "$work/$1.png"
}
# The screen as it is now, the game's frames stopped (paused, or the window gone).
shot_now() { import -window root "$work/$1.png"; }

# $1: shot, $2 $3: x y in the game's picture, $4 $5: width height -> a signature of those pixels.
crop_sig() { convert "$work/$1.png" -crop "$4x$5+$((ox + $2))+$((oy + $3))" +repage -format '%#' info:; }
# The same rectangle into $work/$6.png.
crop() { convert "$work/$1.png" -crop "$4x$5+$((ox + $2))+$((oy + $3))" +repage "$work/$6.png"; }
# $1: shot, $2 $3: x y in the game's picture -> "r,g,b".
pixel() {
    local x=$((ox + $2)) y=$((oy + $3))
    convert "$work/$1.png" -format "%[fx:int(255*p{$x,$y}.r+0.5)],%[fx:int(255*p{$x,$y}.g+0.5)],%[fx:int(255*p{$x,$y}.b+0.5)]" info:
}
# The signature of a flat rectangle of $1 x $2 in the clear colour.
clear_sig() { convert -size "$1x$2" xc:'rgb(192,192,192)' -format '%#' info:; }

# The board: cell (column c, row r) at 31 + 33 c, 31 + 33 r of the picture, 32 x 32 pixels.
cell_x() { echo $((31 + 33 * $1)); }
disc_sig() { crop_sig "$1" "$(cell_x "$2")" "$(cell_x "$3")" 32 32; }
# The column of the falling disc in shot $1, early in a game: the first cell of rows 0-8 (above the four rows a
# game starts with) that differs from an empty one ($empty, a disc_sig of an empty cell); -1 for none. It
# descends on its own every 2 s, and a busy machine can take seconds between two shots, so the row is not fixed.
disc_column() {
    local c r
    for r in 0 1 2 3 4 5 6 7 8; do
        for c in 0 1 2 3 4 5 6 7; do
            if [ "$(disc_sig "$1" "$c" "$r")" != "$empty" ]; then echo "$c"; return; fi
        done
    done
    echo -1
}

# The volume panel's ten bars: how many are lit (the bars of the level, in their colour). $2: the window's
# width, when it is not 640 (the picture scales with it).
lit_bars() {
    local i n=0 w=${2:-640}
    for i in 0 1 2 3 4 5 6 7 8 9; do
        [ "$(pixel "$1" $(((492 + 12 * i) * w / 640)) $((113 * w / 640)))" = "255,204,64" ] && n=$((n + 1))
    done
    echo "$n"
}

# ===== Sound: what SDL's disk audio driver wrote to $audio (SDL_DISKAUDIOFILE) =====
audio="$work/audio.raw"
# How many seconds of sound have been mixed so far.
audio_seconds() {
    awk -v b="$(stat -c %s "$audio" 2>/dev/null || echo 0)" -v r="$disk_audio_bytes_per_second" 'BEGIN { printf "%.3f", b / r }'
}
# The largest amplitude from $1 seconds to $2 (default: the end).
audio_max() {
    local stat
    stat=$(sox "${disk_audio[@]}" "$audio" -n trim "$1" ${2:+"=$2"} stat 2>&1) || fail "sox could not read $audio: $stat"
    awk '/^Maximum amplitude/ { print $3 }' <<<"$stat"
}
# True when amplitude $1 is heard (above 0.01).
heard() { awk -v a="$1" 'BEGIN { exit !(a > 0.01) }'; }

# ===== Key sequences =====
# Down held, the falling disc steered left and right in turn, up to $1 times, until a sound is heard after
# $2 seconds of the mix; the largest amplitude goes to $loud. Discs land on both sides and rows rise.
land_discs_until_heard() {
    local i
    loud=0
    xdotool keydown Down
    for i in $(seq "$1"); do
        if [ $((i % 2)) = 0 ]; then hold_key Left 0.6; else hold_key Right 0.6; fi
        loud=$(audio_max "$2")
        heard "$loud" && break
    done
    xdotool keyup Down
}

# Frame-interval statistics of a present log (microseconds, one a line): "median p99" in milliseconds.
frame_stats() {
    awk 'NR > 1 { print $1 - last } { last = $1 }' "$1" | sort -n |
        awk '{ v[NR] = $1 } END {
            if (NR < 10) { print "0 0"; exit }
            m = v[int((NR + 1) / 2)]; p = v[int(NR * 0.99 + 0.5)]
            printf "%.3f %.3f %d\n", m / 1000, p / 1000, NR }'
}

# The frame rate the pacer keeps on its grid, from a present log (microseconds, one a line): "rate stalls
# stalled_ms". Behind by more than four frames (a process that got no processor for that long), the pacer starts
# a new grid there instead of racing to catch up; such a stall is the machine's, not the pacer's, so the log is
# cut at each interval over four frames and the rate is the frames over the time of the stretches between.
paced_rate() {
    awk 'NR > 1 { d = $1 - last; if (d > 4 * 1000000 / 60) { stalls++; stalled += d } else { frames++; span += d } }
        { last = $1 }
        END { printf "%.2f %d %d\n", (span > 0 ? frames * 1000000 / span : 0), stalls, stalled / 1000 }' "$1"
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

# Ends the game in play with Escape in the game's window ($1, given the focus first when given): the first
# press asks, the second answers (on the title the first press ends it, and the second reaches no game).
end_with_escape() {
    [ -z "${1:-}" ] || xdotool windowfocus --sync "$1"
    hold_key Escape 0.1
    sleep 0.1
    hold_key Escape 0.1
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

# Waits for the fatal error's message box (caption "Error!!") and dismisses it with Return, as a player would;
# $1: the game's stderr file, shown when it does not come.
dismiss_error_box() {
    local box="" deadline=$(($(now_ms) + patience_ms))
    while [ -z "$box" ]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "no message box within $((patience_ms / 1000)) s: $(cat "$1")"
        box=$(xwininfo -root -tree | awk '/"Error!!"/ && !box { box = $1 } END { print box }')
        sleep 0.1
    done
    wait_for_viewable "$box"
    xdotool windowfocus --sync "$box"
    xdotool key Return
}

# Waits until window $1 is mapped and viewable (a window made is not yet shown).
wait_for_viewable() {
    local deadline=$(($(now_ms) + patience_ms)) info=""
    until [[ $info == *"Map State: IsViewable"* ]]; do
        [ "$(now_ms)" -lt "$deadline" ] || fail "window $1 was not shown within $((patience_ms / 1000)) s"
        info=$(xwininfo -id "$1" 2>/dev/null || true)
        [[ $info == *"Map State: IsViewable"* ]] || sleep 0.02
    done
}
