#!/usr/bin/env bash
# Kerfwise's start-up against the desktop calculators a user might pick instead, each timed to
# its first window mapped and with its peak memory, started in turn under one private Xvfb.
# Installs nothing: a calculator that is not installed is skipped. Prints a Markdown table with
# each calculator's medians and their ratios to Kerfwise's.
#   bench/startup/compare_desktop.sh [STARTS]     (default 11 starts of each)
# Needs Xvfb and a release build (cmake --preset release && cmake --build --preset release).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${KERFWISE_BUILD:-$root/build/release}
starts=${1:-11}
timer=$build/first_map
for needed in "$build/kerfwise" "$timer"; do
    if [ ! -x "$needed" ]; then
        echo "missing $needed: build the release preset first" >&2
        exit 1
    fi
done
command -v Xvfb >/dev/null || { echo "Xvfb is not installed" >&2; exit 1; }

# Name and command line of each calculator; the first is Kerfwise, the baseline of the ratios.
names=(Kerfwise)
commands=("$build/kerfwise")
for peer in galculator gnome-calculator kcalc speedcrunch qalculate-gtk; do
    if command -v "$peer" >/dev/null; then
        names+=("$peer")
        commands+=("$(command -v "$peer")")
    else
        echo "skipped $peer: not installed" >&2
    fi
done

runtime=$(mktemp -d)
chmod 700 "$runtime"
home=$(mktemp -d) # the calculators' settings are kept apart from the user's
xvfb=
cleanup() {
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null
    rm -rf "$runtime" "$home"
}
trap cleanup EXIT
display=:$((100 + RANDOM % 800))
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp 2>/dev/null &
xvfb=$!
for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

run() { # one start: "milliseconds MiB"
    env DISPLAY="$display" XDG_RUNTIME_DIR="$runtime" HOME="$home" QT_QPA_PLATFORM=xcb \
        "$timer" "$1" 2>/dev/null
}
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

declare -A times memories
for i in "${!commands[@]}"; do run "${commands[$i]}" >/dev/null || true; done # warm the caches
for _ in $(seq "$starts"); do
    for i in "${!commands[@]}"; do
        if measured=$(run "${commands[$i]}"); then
            times[$i]+="${measured% *} "
            memories[$i]+="${measured#* } "
        fi
    done
done

echo "Start-up to the first window mapped, median of $starts starts each, under one Xvfb:"
echo
echo "| Calculator | Time to first map | Peak memory | Time / Kerfwise | Memory / Kerfwise |"
echo "|---|---|---|---|---|"
base_time= base_memory=
for i in "${!commands[@]}"; do
    if [ -z "${times[$i]:-}" ]; then
        echo "| ${names[$i]} | no window | | | |"
        continue
    fi
    t=$(tr ' ' '\n' <<<"${times[$i]}" | grep . | median)
    m=$(tr ' ' '\n' <<<"${memories[$i]}" | grep . | median)
    if [ "$i" = 0 ]; then base_time=$t base_memory=$m; fi
    [ -n "$base_time" ] || { echo "Kerfwise showed no window" >&2; exit 1; }
    awk -v n="${names[$i]}" -v t="$t" -v m="$m" -v bt="$base_time" -v bm="$base_memory" \
        'BEGIN { printf "| %s | %.0f ms | %.1f MiB | %.2f | %.2f |\n", n, t, m, t / bt, m / bm }'
done
