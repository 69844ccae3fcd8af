#!/usr/bin/env bash
# The Windows programs import only DLLs that every Windows 10 has: no compiler runtime (libstdc++, libgcc,
# libwinpthread), and no D3DX, which is not part of Windows.
# Usage: imports.sh OBJDUMP EXE...
set -euo pipefail
objdump=$1
shift
# System DLLs of every Windows 10 edition; api-ms-win-* sets are the system's own forwarders.
allowed='^(kernel32|user32|gdi32|advapi32|ole32|oleaut32|shell32|msvcrt|d3d9|dinput8|dsound|winmm|ucrtbase|api-ms-win-[a-z0-9-]+)\.dll$'
status=0
for exe in "$@"; do
    dlls=$("$objdump" -p "$exe" | awk '/DLL Name:/ { print tolower($3) }' | sort -u)
    [ -n "$dlls" ] || { echo "FAIL: $exe: no imports read" >&2; exit 1; }
    echo "$(basename "$exe"): $(echo $dlls)"
    while read -r dll; do
        if ! [[ $dll =~ $allowed ]]; then
            echo "FAIL: $(basename "$exe") imports $dll, which Windows 10 does not have" >&2
            status=1
        fi
    done <<<"$dlls"
done
exit "$status"
