#!/usr/bin/env bash
# Runs apt-get, waiting for the package manager's lock when another program holds it (on a fresh machine the
# system's own updates often do for minutes after boot). Sourced by tools/deps.sh; KARVUN_APT_LOCK_WAIT sets the
# longest wait in seconds.
#
# apt's own DPkg::Lock::Timeout covers dpkg's lock; `apt-get update` takes the lists' lock without it, so a
# refused lock is also tried again here until the same deadline.

apt_lock_wait=${KARVUN_APT_LOCK_WAIT:-300}
apt_lock_said=0
apt_as_root=()
if [ "$(id -u)" -ne 0 ]; then apt_as_root=(sudo); fi

apt_refused_lock() {
  grep -qE 'Could not get lock|Unable to lock|Unable to acquire the dpkg frontend lock' "$1"
}

apt_waiting() {
  local deadline=$((SECONDS + apt_lock_wait)) errors rc timeout
  errors=$(mktemp)
  while :; do
    # The first try does not wait, so that the line below is said only when there is a wait.
    timeout=0
    if [ "$apt_lock_said" -eq 1 ]; then timeout=$((deadline - SECONDS > 0 ? deadline - SECONDS : 0)); fi
    rc=0
    "${apt_as_root[@]}" apt-get -o "DPkg::Lock::Timeout=$timeout" "$@" 2>"$errors" || rc=$?
    if [ "$rc" -eq 0 ] || ! apt_refused_lock "$errors"; then
      cat "$errors" >&2
      rm -f "$errors"
      return "$rc"
    fi
    if [ "$SECONDS" -ge "$deadline" ]; then
      cat "$errors" >&2
      rm -f "$errors"
      echo "tools/deps.sh: another program still holds the package manager's lock after ${apt_lock_wait} s" \
           "(see above which); let it finish, then run this again (KARVUN_APT_LOCK_WAIT sets the wait)." >&2
      return "$rc"
    fi
    if [ "$apt_lock_said" -eq 0 ]; then
      echo "Waiting up to ${apt_lock_wait} s for the package manager's lock, which another program holds:" \
           "$(grep -m1 -oE 'held by process [0-9]+( \([^)]*\))?' "$errors" || echo "no process named")"
      apt_lock_said=1
    else
      sleep 2
    fi
  done
}
