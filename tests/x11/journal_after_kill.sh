#!/usr/bin/env bash
# Usage: journal_after_kill.sh KERFWISE (run by with_x11_desktop.sh, on a real X server)
#
# The tally outlives a kill -9: Kerfwise is started, two batches are added with the keyboard
# (xdotool types to the window as a user would), the program is killed with SIGKILL, and the
# next start offers the two lines back; taken back they show unsaved in the tally window, and
# declined at the start after, their journal is gone.
set -uo pipefail
program=$1
state=$(mktemp -d "${TMPDIR:-/tmp}/kerfwise-state.XXXXXX")
export XDG_STATE_HOME=$state
journal=$state/kerfwise/tally-journal
failures=0
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$state"' EXIT

fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}
# Waits up to $2 tenths of a second (10 s unless told) for a window whose whole title is $1;
# prints its id.
window_named() {
    local id
    for _ in $(seq "${2:-100}"); do
        id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1)
        [ -n "$id" ] && { echo "$id"; return 0; }
        sleep 0.1
    done
    return 1
}
start() {
    "$program" >>"$state/kerfwise.log" 2>&1 &
    pid=$!
}
stop() {
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=
}

# The first start may read the program and its fonts from a cold disk, under the sanitizers too.
start
main=$(window_named 'Kerfwise!' 300) || {
    echo "FAIL the main window did not show; the program said:"
    cat "$state/kerfwise.log"
    exit 1
}
xdotool windowactivate --sync "$main"
# Calculate, then Insert adds the batch; then Calculate and Add to Tally (Alt+T) once more.
xdotool key --window "$main" --delay 100 alt+c Insert
tally=$(window_named 'Kerfwise! Tally \*') || fail "the tally window did not show after Insert"
xdotool windowactivate --sync "$main"
xdotool key --delay 100 alt+c alt+t
for _ in $(seq 50); do
    [ "$(grep -c '^add ' "$journal" 2>/dev/null)" = 2 ] && break
    sleep 0.1
done
[ -f "$journal" ] || fail "no journal at $journal after two lines"
lines=$(grep -c '^add ' "$journal" 2>/dev/null)
[ "$lines" = 2 ] || fail "the journal holds $lines lines added, not 2"
stop
[ -f "$journal" ] || fail "the journal went with the program"

# The next start offers them back; Yes (Enter) shows them in the tally window, unsaved.
start
offer=$(window_named 'Kerfwise') || fail "no offer of the lines after the kill"
if [ -n "${offer:-}" ]; then
    xdotool windowactivate --sync "$offer" 2>/dev/null
    xdotool key --window "$offer" Return
    window_named 'Kerfwise! Tally \*' >/dev/null || fail "the lines taken back are not shown"
fi
[ -f "$journal" ] || fail "the journal went before the lines were saved"
stop

# Declined at the next start (n), the journal is gone and no tally window shows.
start
offer=$(window_named 'Kerfwise') || fail "no offer at the third start"
if [ -n "${offer:-}" ]; then
    xdotool windowactivate --sync "$offer" 2>/dev/null
    xdotool key --window "$offer" alt+n
    for _ in $(seq 50); do [ -f "$journal" ] || break; sleep 0.1; done
fi
[ -f "$journal" ] && fail "the journal is still there after the lines were declined"
stop

[ "$failures" -eq 0 ] && echo "ok   the lines outlive kill -9; 1 passed, 0 failed" ||
    echo "$failures failed"
exit $((failures > 0))
