# The Wine environment of the Windows test stage, sourced by tools/test_windows.sh: a Wine prefix of its own
# in a temporary directory, one wineserver kept running for the whole stage (a program then starts in about
# 0.1 s), Direct3D's command-stream thread off (it would keep a core busy), Japanese text in message boxes,
# and a private Xvfb chosen with -displayfd. Everything started here is stopped by its process id.

wine_stage_dir=$(mktemp -d "${TMPDIR:-/tmp}/karvun-wine.XXXXXX")
wine_stage_pids=()

wine_stage_stop() {
    # wineserver -k ends every Wine process of the prefix, the server last.
    [ -n "${WINEPREFIX:-}" ] && wineserver -k 2>/dev/null || true
    local pid
    for pid in "${wine_stage_pids[@]}"; do kill -TERM "$pid" 2>/dev/null || true; done
    sleep 0.2
    for pid in "${wine_stage_pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
    rm -rf "$wine_stage_dir"
}
trap wine_stage_stop EXIT

export WINEPREFIX="$wine_stage_dir/prefix"
export WINEDEBUG=-all
# No Mono or Gecko installer dialogs; a crashing program ends instead of waiting in the debugger.
export WINEDLLOVERRIDES="mscoree,mshtml=;winedbg.exe=d"
# Mesa's software renderer on a few threads: the tests draw one small window.
export LP_NUM_THREADS=2
unset WAYLAND_DISPLAY

Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset 3>"$wine_stage_dir/displayfd" \
    2>"$wine_stage_dir/xvfb.log" &
wine_stage_pids+=($!)
for _ in $(seq 200); do
    grep -q '^[0-9][0-9]*$' "$wine_stage_dir/displayfd" 2>/dev/null && break
    sleep 0.05
done
grep -q '^[0-9][0-9]*$' "$wine_stage_dir/displayfd" || { cat "$wine_stage_dir/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$wine_stage_dir/displayfd")"

wineboot --init >"$wine_stage_dir/wineboot.log" 2>&1
wine reg add 'HKCU\Software\Wine\Direct3D' /v csmt /t REG_DWORD /d 0 /f >/dev/null 2>&1
for font in Tahoma 'MS Shell Dlg' 'MS Shell Dlg 2'; do
    wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' /v "$font" \
        /t REG_MULTI_SZ /d 'ipagp.ttf,IPAPGothic' /f >/dev/null 2>&1
done
# The settings take effect in a fresh server, which then stays for the whole stage.
wineserver -k 2>/dev/null || true
wineserver -w 2>/dev/null || true
wineserver -f -p &
wine_stage_pids+=($!)
# Wine's own services start with the first program and end when the last program has ended; a test's
# program that started them would leave them holding that test's output open, and ctest would wait for
# them to close it. So one program stays for the whole stage, started here with no test's output: a
# command prompt that waits on a pipe nobody writes to, ended with the server.
mkfifo "$wine_stage_dir/keep-services"
wine cmd <"$wine_stage_dir/keep-services" >/dev/null 2>&1 &
wine_stage_pids+=($!)
exec 9>"$wine_stage_dir/keep-services"
wine cmd /c exit </dev/null >/dev/null 2>&1
