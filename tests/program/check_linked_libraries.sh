#!/usr/bin/env bash
# Usage: check_linked_libraries.sh KERFWISE PRINT_MODULE
#
# What Kerfwise loads at every start: not Qt's print support, which its printing module brings
# when a ticket is first printed, and nothing of the spreadsheet library kerfwise-scale writes
# .xlsx with, since the window writes only CSV.
set -uo pipefail
program=$1
module=$2
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
failures=0
fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}
linked=$(needed "$program")
[ -n "$linked" ] || fail "readelf found no library that $program needs"
echo "$linked" | grep -q '^libQt6PrintSupport\.' && fail "$program is linked with print support"
# By the functions it calls: a sanitizer's link keeps every library named, used or not.
nm -D --undefined-only "$program" | grep -qE ' (workbook|worksheet|lxw)_' &&
    fail "$program calls the spreadsheet library"
needed "$module" | grep -q '^libQt6PrintSupport\.' || fail "$module is not linked with print support"
[ "$failures" -eq 0 ] && echo "ok   the program links no print support and calls no spreadsheet library"
exit $((failures > 0))
