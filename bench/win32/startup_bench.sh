#!/usr/bin/env bash
# Start-up to the window shown, in Wine on an X server of its own, of
# Morvane's Windows window against the smallest Win32 window, measured
# alternately in the same run after one unmeasured start of each.
#
#   startup_bench.sh BENCH_DIR [RUNS]
#
# BENCH_DIR holds win32_startup_minimal.exe, win32_startup_minimal_ole.exe
# (the same, OLE initialised first, as Morvane must) and
# win32_startup_morvane.exe.
# Uses WINEPREFIX as it is set (a prefix made beforehand), with a Wine server
# kept running so that no start pays for the server's.
set -euo pipefail

dir=$(realpath "$1")
runs=${2:-15}
source "$(dirname "$0")/../../tools/xsession.sh"
work=$(mktemp -d)
trap 'timeout 30 wineserver -k 2>/dev/null || true; stop_desktop; rm -rf "$work"' EXIT
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8 WINEDEBUG=-all
locale -a 2>/dev/null | grep -qix 'zh_CN.utf8' || export LANG=C.UTF-8 LC_ALL=C.UTF-8
start_desktop "$work" 1024x768
timeout 30 wineserver -k 2>/dev/null || true
# The server and Wine's helper processes are started before the first
# measured start, which would otherwise pay for them.
wineserver -p 60
timeout 120 wine cmd /c exit </dev/null >/dev/null 2>&1 || true

# Milliseconds from the start of `program` to its windows painted.
measure() {
    local start shown
    start=$(date +%s%N)
    shown=$(timeout 60 wine "$dir/$1.exe" 2>/dev/null | tr -d '\r')
    [ -n "$shown" ] || { echo "$1 did not report its window" >&2; exit 1; }
    echo $(((shown - start) / 1000))
}

declare -a minimal=() with_ole=() morvane=()
for ((run = -1; run < runs; run++)); do
    a=$(measure win32_startup_minimal)
    b=$(measure win32_startup_minimal_ole)
    c=$(measure win32_startup_morvane)
    [ "$run" -ge 0 ] || continue
    minimal+=("$a")
    with_ole+=("$b")
    morvane+=("$c")
done
median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }
# Each start of Morvane against the starts just before it, so that a moment
# when the machine is busy weighs on both sides alike.
ratios=() ole_ratios=()
for ((i = 0; i < runs; i++)); do
    ratios+=("$(awk -v a="${minimal[i]}" -v b="${morvane[i]}" 'BEGIN { print b / a }')")
    ole_ratios+=("$(awk -v a="${with_ole[i]}" -v b="${morvane[i]}" 'BEGIN { print b / a }')")
done
echo "Wine $(wine --version), median of $runs starts each, in ms to the window shown:"
awk -v a="$(median "${minimal[@]}")" -v o="$(median "${with_ole[@]}")" \
    -v b="$(median "${morvane[@]}")" -v r="$(median "${ratios[@]}")" \
    -v q="$(median "${ole_ratios[@]}")" 'BEGIN {
    printf "  %-36s %8.1f\n", "smallest Win32 window", a / 1000
    printf "  %-36s %8.1f\n", "the same, OLE initialised first", o / 1000
    printf "  %-36s %8.1f\n", "morvane", b / 1000
    printf "ratio (median of each run'"'"'s): start-up %.2fx (limit 1.25x): %s; against the window with OLE %.2fx\n",
        r, (r <= 1.25 ? "within" : "OVER"), q
}'
