#!/usr/bin/env bash
# Start-up, resident size and idle CPU of the real program as a new user meets it, beside a
# bare Qt window with nine ticking labels measured in the same run.
#
#   bench/startup.sh [build-dir]        (run by hand; needs xvfb-run, twm, g++, Qt 6)
#
# Every run starts from a fresh copy of <build-dir>/bin under Xvfb with a window manager.
# Reported: milliseconds from the start to the main window's appearance on the display (seen
# from outside, by bench/startup/map_watch.cpp, as the window manager maps it), the resident size
# RSS_AFTER seconds after the start, and the CPU used over the IDLE seconds that follow, as
# the minimum and median of RUNS runs. The machine's load moves the absolute figures; the
# ratios to the bare window, measured alternately in the same run, are what to compare.
set -euo pipefail

RUNS=${RUNS:-5}
RSS_AFTER=${RSS_AFTER:-10}
IDLE=${IDLE:-10}
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)

if [ -z "${STARTUP_INSIDE_X:-}" ]; then
    export STARTUP_INSIDE_X=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$build"
fi

scratch=$(mktemp -d)
wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
    rm -rf "$scratch"
}
trap cleanup EXIT

twm >/dev/null 2>&1 &
wm_pid=$!
sleep 1

g++ -O2 -std=c++20 -fPIC "$here/startup/bare_window.cpp" -o "$scratch/bare_window" \
    $(pkg-config --cflags --libs Qt6Widgets)
g++ -O2 -std=c++20 "$here/startup/map_watch.cpp" -o "$scratch/map_watch" $(pkg-config --cflags --libs x11)

export QT_QPA_PLATFORM=xcb
export HOME="$scratch/home"
mkdir -p "$HOME"

# One run: prints "<ms to the window> <RSS KiB> <CPU % of one core>".
measure() {
    local dir=$1 program=$2 out="$scratch/out.$$"
    local ticks
    ticks=$(getconf CLK_TCK)
    "$scratch/map_watch" "$dir/$program" >"$out" 2>/dev/null &
    local watch=$!
    local pid=""
    while [ -z "$pid" ]; do
        pid=$(awk '/^pid/ {print $2; exit}' "$out")
        [ -z "$pid" ] && sleep 0.05
    done
    sleep "$RSS_AFTER"
    local rss cpu0 cpu1
    rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status")
    cpu0=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    sleep "$IDLE"
    cpu1=$(awk '{print $14 + $15}' "/proc/$pid/stat")
    kill -TERM "$pid"
    # The program has ended (its folder may go) once the watcher has reaped it; a program
    # that never showed a window leaves the watcher waiting for one, so it is ended then.
    while kill -0 "$pid" 2>/dev/null && ! grep -q '^Z' <(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null); do
        sleep 0.1
    done
    kill -TERM "$watch" 2>/dev/null || true
    wait "$watch" 2>/dev/null || true
    local ms
    ms=$(awk '/^first-map-ms/ {print $2; exit}' "$out")
    echo "${ms:-nan} $rss $(awk -v d="$((cpu1 - cpu0))" -v t="$ticks" -v s="$IDLE" \
        'BEGIN {printf "%.3f", 100 * d / t / s}')"
}

: >"$scratch/zentavo.txt"
: >"$scratch/bare.txt"
for run in $(seq "$RUNS"); do
    copy="$scratch/run$run"
    cp -a "$build/bin" "$copy"
    # The first start's time-zone check asks its question after the first paint and holds the
    # clocks until it is answered; nobody answers here, so it is left out to let them tick.
    printf 'FirstTime=0\r\n' >>"$copy/TIMEZONE.INI"
    # The copy's pages are written out before the start, not while it is measured.
    sync
    measure "$copy" zentavo >>"$scratch/zentavo.txt"
    rm -rf "$copy"
    measure "$scratch" bare_window >>"$scratch/bare.txt"
    echo "run $run: zentavo $(tail -1 "$scratch/zentavo.txt"), bare $(tail -1 "$scratch/bare.txt")" >&2
done

# min and median of column $2 of file $1
stats() {
    sort -g -k"$2","$2" "$1" | awk -v c="$2" '{v[NR] = $c}
        END {m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2; print v[1], m}'
}

printf '%-22s %20s %20s %14s\n' "" "zentavo min/median" "bare min/median" "ratio (median)"
row() {
    local name=$1 col=$2 scale=$3
    read -r zmin zmed < <(stats "$scratch/zentavo.txt" "$col")
    read -r bmin bmed < <(stats "$scratch/bare.txt" "$col")
    awk -v n="$name" -v a="$zmin" -v b="$zmed" -v c="$bmin" -v d="$bmed" -v s="$scale" \
        'BEGIN {printf "%-22s %9.2f /%9.2f %9.2f /%9.2f %14.2f\n", n, a / s, b / s, c / s, d / s,
                (d > 0) ? b / d : 0}'
}
row "window shown (ms)" 1 1
row "RSS after ${RSS_AFTER} s (MiB)" 2 1024
row "idle CPU ${IDLE} s (%)" 3 1
