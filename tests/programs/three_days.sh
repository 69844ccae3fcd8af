# Sourced by the tests that play today's game on each system: three days and the recording of each (Space,
# then Down held for 600 frames: ten discs dealt and more), as the game records one; the wait for a today's
# game played with Down held to end, and the share line it should give.
three_days=(2026-12-17 2026-12-18 2026-12-19)
# Writes the recording of day $1 to file $2.
write_day_recording() {
    printf '# karvun recording: frames, then the scan codes held in them\n# day %s\n1 57\n600 208\n# end 601\n' \
        "$1" >"$2"
}
# The trace of karvun-sim on stdin -> the colours of the first ten discs dealt (the falling disc, the next,
# the one after, then each new one), as a string of ten digits.
first_ten_discs() {
    awk '$1 != "end" && NF > 10 {
        state = $2; queue = $8
        if (state == 1 && !started) { discs = queue; started = 1; previous = state; next }
        if (started && state == 1 && previous != 1 && previous != 4 && $7 == 0) discs = discs substr(queue, 3, 1)
        previous = state
    } END { print substr(discs, 1, 10) }'
}

# Holds Down in the game (process $1, --verbose into the file $2) until today's game of day $3 ends; then
# $points and $discs are what its end line said.
play_daily_to_its_end() {
    local pid=$1 err=$2 day=$3 deadline ended
    xdotool keydown Down
    # A hang guard only: under the sanitizers on a loaded machine the game runs well below 60 frames a second.
    deadline=$(($(now_ms) + 240000))
    until grep -q "today's game of $day ended" "$err"; do
        [ "$(now_ms)" -lt "$deadline" ] || { [ -n "${KARVUN_DAILY_SHOT:-}" ] && import -window root "$KARVUN_DAILY_SHOT"; fail "today's game did not end with Down held: $(cat "$err")"; }
        kill -0 "$pid" 2>/dev/null || fail "the game ended: $(cat "$err")"
        sleep 0.1
    done
    xdotool keyup Down
    ended=$(grep "today's game of $day ended" "$err" | tr -d '\r')
    read -r points discs < <(echo "$ended" | sed -n 's/.*ended: \([0-9]*\) points, \([0-9]*\) discs;.*/\1 \2/p')
    recorded_in=$(echo "$ended" | sed -n 's/.*recorded in \(.*\)$/\1/p')
}
# The share line of day $1 with $2 points and $3 discs: a comma between thousands, whatever the locale.
share_line() {
    local noun=discs
    [ "$3" = 1 ] && noun=disc
    echo "Karvun $1: $(echo "$2" | sed ':a;s/\B[0-9]\{3\}\>/,&/;ta') pt, $3 $noun"
}
# The X clipboard once something is on it (within 10 s), into $shared.
read_clipboard() {
    local deadline=$(($(now_ms) + 10000))
    shared=""
    until [ -n "$shared" ] || [ "$(now_ms)" -ge "$deadline" ]; do
        shared=$(xclip -o -selection clipboard 2>/dev/null || true)
        [ -n "$shared" ] || sleep 0.05
    done
}
