#!/usr/bin/env bash
# Start-up to the window shown, in Wine on an X server of its own, of
# Morvane's Windows window against the smallest Win32 window, measured
# alternately in the same run after one unmeasured start of each.
#
#   startup_bench.sh BENCH_DIR [RUNS]
#
# BENCH_DIR holds win32_startup_minimal.exe, win32_startup_minimal_ole.exe
# (the same, OLE initialised first, as Morvane must),
# win32_startup_controls.exe (Morvane's controls made the plainest way) and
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

# As listed: the yardsticks, then Morvane; each is put against the smallest
# window.
programs=(minimal minimal_ole controls morvane)
declare -A label=(
    [minimal]="smallest Win32 window"
    [minimal_ole]="the same, OLE initialised first"
    [controls]="Morvane's controls, nothing else"
    [morvane]="morvane"
)
declare -A times=()
# Each run starts with the next program in turn: a start right after
# another program has ended shares the machine with that one's clean-up,
# and no program should always be the one that does.
count=${#programs[@]}
for ((run = -1; run < runs; run++)); do
    for ((k = 0; k < count; k++)); do
        program=${programs[(k + run + count) % count]}
        t=$(measure "win32_startup_$program")
        [ "$run" -ge 0 ] && times[$program]+=" $t"
    done
done
median() { printf '%s\n' "$@" | sort -g | sed -n "$((($# + 1) / 2))p"; }
# Each start against the smallest window's start in the same run, so that a
# moment when the machine is busy weighs on both sides alike.
ratio() {
    local -a base these ratios=()
    read -ra base <<<"${times[minimal]}"
    read -ra these <<<"${times[$1]}"
    for ((i = 0; i < runs; i++)); do
        ratios+=("$(awk -v a="${base[i]}" -v b="${these[i]}" 'BEGIN { print b / a }')")
    done
    median "${ratios[@]}"
}
echo "Wine $(wine --version), median of $runs starts each, in ms to the window shown, and against the smallest window:"
for program in "${programs[@]}"; do
    # shellcheck disable=SC2086
    awk -v name="${label[$program]}" -v t="$(median ${times[$program]})" -v r="$(ratio "$program")" \
        'BEGIN { printf "  %-36s %8.1f  %5.2fx\n", name, t / 1000, r }'
done
awk -v r="$(ratio morvane)" 'BEGIN {
    printf "start-up %.2fx the smallest window (limit 1.25x): %s\n", r, (r <= 1.25 ? "within" : "OVER")
}'
