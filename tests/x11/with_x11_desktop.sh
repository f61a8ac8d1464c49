#!/usr/bin/env bash
# Usage: tests/x11/with_x11_desktop.sh PROGRAM [ARGUMENT...]
#
# Runs PROGRAM on a desktop of its own: an Xvfb server on a free display, a private D-Bus
# session bus, the accessibility bus with its registry, and openbox as the window manager, with
# Qt on its xcb platform and its accessibility bridge on. Each part gets a few seconds to come
# up; one that does not ends the run with a message naming it and the end of its log. When
# PROGRAM ends, every part is stopped by its process id and PROGRAM's exit status is returned.
set -uo pipefail

if [ $# -lt 1 ]; then
    echo "usage: $0 PROGRAM [ARGUMENT...]" >&2
    exit 2
fi

readonly wait_seconds=${KERFWISE_X11_WAIT:-10}
work=$(mktemp -d "${TMPDIR:-/tmp}/kerfwise-x11.XXXXXX")
started=() # process ids, in the order started

# Every process below `pid`, deepest first (the accessibility bus launcher starts its own bus).
descendants() {
    local child
    for child in $(ps -o pid= --ppid "$1" 2>/dev/null); do
        descendants "$child"
        echo "$child"
    done
}

# True while `pid` runs: neither gone nor a zombie waiting for its parent.
running() {
    local state
    state=$(ps -o stat= -p "$1" 2>/dev/null) || return 1
    [[ $state != Z* ]]
}

# Stops the parts, the last started first and each one's own children before it, so that every
# process is reaped by its parent.
stop_all() {
    local i pid pids=()
    for ((i = ${#started[@]} - 1; i >= 0; i--)); do
        mapfile -t -O "${#pids[@]}" pids < <(descendants "${started[i]}")
        pids+=("${started[i]}")
    done
    for pid in "${pids[@]}"; do
        kill -TERM "$pid" 2>/dev/null || continue
        for _ in $(seq 40); do running "$pid" || break; sleep 0.05; done
        running "$pid" && kill -KILL "$pid" 2>/dev/null
    done
    wait 2>/dev/null
    rm -rf "$work"
}
trap stop_all EXIT
trap 'exit 130' INT TERM

# fail PART LOG: says which part did not come up and shows the end of its log.
fail() {
    echo "x11 desktop: $1 did not start within ${wait_seconds}s." >&2
    if [ -s "$2" ]; then
        echo "--- end of its log ($2):" >&2
        tail -n 20 "$2" >&2
    fi
    exit 1
}

# wait_for PID CHECK...: true once CHECK succeeds, false when PID ends or time runs out.
wait_for() {
    local pid=$1
    shift
    local deadline=$((SECONDS + wait_seconds))
    while ((SECONDS < deadline)); do
        "$@" >/dev/null 2>&1 && return 0
        kill -0 "$pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

need() {
    command -v "$1" >/dev/null 2>&1 || [ -x "$1" ] || {
        echo "x11 desktop: $1 is not installed (Debian package $2)." >&2
        exit 1
    }
}
need Xvfb xvfb
need dbus-daemon dbus
need dbus-send dbus
need /usr/libexec/at-spi-bus-launcher at-spi2-core
need /usr/libexec/at-spi2-registryd at-spi2-core

mkdir -m 700 "$work/runtime"
export XDG_RUNTIME_DIR=$work/runtime
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_CACHE_HOME=$work/home/.cache
mkdir -p "$HOME"

# Xvfb picks a free display itself and writes its number to the descriptor given. Its keys do
# not repeat: on a busy machine a key typed by xdotool can stay down long enough to repeat.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -r 3>"$work/display" >"$work/xvfb.log" 2>&1 &
started+=($!)
wait_for "${started[-1]}" test -s "$work/display" || fail "Xvfb" "$work/xvfb.log"
export DISPLAY=:$(head -n 1 "$work/display")

dbus-daemon --session --nofork --nopidfile --print-address=3 3>"$work/bus" \
    >"$work/dbus.log" 2>&1 &
started+=($!)
wait_for "${started[-1]}" test -s "$work/bus" || fail "the D-Bus session bus" "$work/dbus.log"
DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$work/bus")
export DBUS_SESSION_BUS_ADDRESS

a11y_address() {
    dbus-send --session --dest=org.a11y.Bus --print-reply=literal /org/a11y/bus \
        org.a11y.Bus.GetAddress | tr -d ' '
}
/usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$work/a11y.log" 2>&1 &
started+=($!)
# The launcher owns its name on the session bus once its accessibility bus is up.
has_launcher() {
    dbus-send --session --dest=org.freedesktop.DBus --print-reply /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus | grep -q 'boolean true'
}
wait_for "${started[-1]}" has_launcher || fail "the accessibility bus" "$work/a11y.log"
# Programs find the accessibility bus through the session bus. (Qt 6.4 given its address in
# AT_SPI_BUS_ADDRESS connects to it but never registers its application.)
a11y_bus=$(a11y_address)
[ -n "$a11y_bus" ] || fail "the accessibility bus" "$work/a11y.log"

AT_SPI_BUS_ADDRESS=$a11y_bus /usr/libexec/at-spi2-registryd --use-gnome-session=false \
    >"$work/registry.log" 2>&1 &
started+=($!)
has_registry() {
    dbus-send --bus="$a11y_bus" --dest=org.freedesktop.DBus --print-reply \
        /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner \
        string:org.a11y.atspi.Registry | grep -q 'boolean true'
}
wait_for "${started[-1]}" has_registry || fail "the accessibility registry" "$work/registry.log"

# The window manager is optional: without it the tests still run, activating windows themselves.
if command -v openbox >/dev/null 2>&1 && command -v xprop >/dev/null 2>&1; then
    openbox --sm-disable >"$work/openbox.log" 2>&1 &
    started+=($!)
    has_window_manager() { xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; }
    wait_for "${started[-1]}" has_window_manager \
        || fail "the window manager (openbox)" "$work/openbox.log"
fi

export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"$@"
