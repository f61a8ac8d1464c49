#!/usr/bin/env bash
# The program's command-line manners: --help and --version print and exit 0, anything else is
# named on stderr with exit status 2, and without a display it says what is missing and exits 1
# before Qt is started (Qt would abort, status 134).
set -uo pipefail
program=$1
version=$2
reference_texts=$3
failures=0
# A program that writes without end (a planted fault) may not fill the disk: 128 MiB a file.
ulimit -f 131072
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT

# check NAME EXPECTED_STATUS EXPECTED_STDOUT EXPECTED_STDERR -- ENV... : the program's whole
# output compared with the expected texts (a "*" means any stdout).
check() {
    local name=$1 status=$2 stdout=$3 stderr=$4
    shift 5
    env "$@" "$program" "${args[@]}" >"$out" 2>"$err" </dev/null
    local got=$?
    local problems=()
    [ "$got" -eq "$status" ] || problems+=("exit status $got, not $status")
    [ "$stdout" = "*" ] || [ "$(cat "$out")" = "$stdout" ] || problems+=("stdout: $(cat "$out")")
    [ "$(cat "$err")" = "$stderr" ] || problems+=("stderr: $(cat "$err")")
    if [ ${#problems[@]} -gt 0 ]; then
        printf 'FAIL %s: %s\n' "$name" "${problems[*]}"
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}

no_display=(-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR=/nonexistent)
args=(--version)
check "--version" 0 "kerfwise $version" "" -- "${no_display[@]}"
# What the modes give is the reference's statement of them, wrapped as the help wraps its
# lines, at 88 columns.
about=$(printf '%s\n' "A calculator for people who buy and sell logs and sawn lumber: $("$reference_texts" gives). A tally file named opens beside it." |
    fold -s -w 89 | sed 's/ *$//')
usage="Usage: kerfwise [OPTION] [TALLY.csv]
$about

  -h, --help     show this help and exit
      --version  show the version and exit
      --ticket OUT.pdf FILE
                 write the scale ticket of the tally FILE as a PDF, with no window"
args=(--help)
check "--help" 0 "$usage" "" -- "${no_display[@]}"
args=(-h)
check "-h" 0 "$usage" "" -- "${no_display[@]}"
args=(--frobnicate)
check "unknown option" 2 "" "kerfwise: unknown option '--frobnicate'
Try 'kerfwise --help' for more information." -- "${no_display[@]}"
args=(logs.csv more.csv)
check "a second file" 2 "" "kerfwise: unexpected argument 'more.csv'
Try 'kerfwise --help' for more information." -- "${no_display[@]}"
# An unknown option opens no window even where a display is there.
args=(--frobnicate)
check "unknown option, display there" 2 "" "kerfwise: unknown option '--frobnicate'
Try 'kerfwise --help' for more information." -- QT_QPA_PLATFORM=offscreen

args=()
check "no display" 1 "" \
    "kerfwise: cannot open a window: DISPLAY is not set and no Wayland display was found" \
    -- "${no_display[@]}"
check "a display nobody serves" 1 "" \
    "kerfwise: cannot open a window: no X server answers at DISPLAY=:4711 (set DISPLAY to a running one)" \
    -- "${no_display[@]}" DISPLAY=:4711
check "Wayland without a compositor" 1 "" \
    "kerfwise: cannot open a window: DISPLAY is not set and no Wayland compositor answers at WAYLAND_DISPLAY=wayland-4711" \
    -- "${no_display[@]}" WAYLAND_DISPLAY=wayland-4711

[ "$failures" -eq 0 ] || exit 1
