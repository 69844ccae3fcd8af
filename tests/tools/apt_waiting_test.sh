#!/usr/bin/env bash
# tools/deps.sh's apt-get waits for a lock another program holds, says so once, and names the way out when the
# wait runs out. apt works here on lists of its own (no sources, so nothing is fetched); a perl process holds the
# lists' lock as apt itself does (fcntl).
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
holder=""
trap '{ [ -z "$holder" ] || kill "$holder" 2>/dev/null; } || true; rm -rf "$work"' EXIT
mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/sources.list.d"
: >"$work/sources.list"
cat >"$work/apt.conf" <<CONF
Dir::State::Lists "$work/lists";
Dir::Cache "$work/cache";
Dir::Etc::sourcelist "$work/sources.list";
Dir::Etc::sourceparts "$work/sources.list.d";
CONF
export APT_CONFIG="$work/apt.conf"

hold_lock() {  # hold the lists' lock for $1 seconds, in the background
  perl -e 'use Fcntl; open(my $f, ">>", $ARGV[0]) or die; my $l = pack("s s x4 q q i x4", F_WRLCK, SEEK_SET, 0, 0, 0);
           fcntl($f, F_SETLKW, $l) or die; open(my $r, ">", $ARGV[0] . ".held"); close $r; sleep $ARGV[1];' \
    "$work/lists/lock" "$1" &
  holder=$!
  for _ in $(seq 100); do [ -e "$work/lists/lock.held" ] && return; sleep 0.05; done
  echo "the lock holder did not start"; exit 1
}

fail=0
failed() { echo "FAILED: $1"; fail=1; }

# No lock held: no wait, no line.
source "$repo/tools/apt_waiting.sh"
apt_waiting update -qq >"$work/out" 2>&1
grep -q Waiting "$work/out" && failed "a line without a wait"

# A lock held for 3 s, a wait of up to 60 s: one line, then the update runs.
hold_lock 3
apt_lock_said=0 apt_lock_wait=60
start=$SECONDS
apt_waiting update -qq >"$work/out" 2>&1 || { echo "FAILED: the update after a wait"; cat "$work/out"; fail=1; }
waited=$((SECONDS - start))
{ [ "$waited" -ge 2 ] && [ "$waited" -le 30 ]; } || failed "waited $waited s for a lock held 3 s"
[ "$(grep -c "Waiting up to 60 s" "$work/out")" = 1 ] || failed "not one line saying it waits"
grep -q "held by process $holder" "$work/out" || failed "the holder not named"
wait "$holder" || true
rm -f "$work/lists/lock.held"

# A lock held for longer than the wait: a clear message and a failure, after the wait.
hold_lock 30
apt_lock_said=0 apt_lock_wait=2
start=$SECONDS
rc=0
apt_waiting update -qq >"$work/out" 2>&1 || rc=$?
[ "$rc" -ne 0 ] || failed "no failure when the wait runs out"
[ $((SECONDS - start)) -ge 2 ] || failed "failed before the wait ran out"
grep -q "still holds the package manager.s lock after 2 s" "$work/out" || failed "the way out not named"
kill "$holder" 2>/dev/null || true

if [ "$fail" -ne 0 ]; then cat "$work/out"; exit 1; fi
echo "apt_waiting: 3 cases passed"
