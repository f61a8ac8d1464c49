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
# A library named in the program is loaded at its start, whether it is called or not.
for library in libQt6PrintSupport libxlsxwriter; do
    echo "$linked" | grep -q "^$library\." && fail "$program is linked with $library"
done
needed "$module" | grep -q '^libQt6PrintSupport\.' || fail "$module is not linked with print support"
[ "$failures" -eq 0 ] && echo "ok   the program links neither print support nor the spreadsheet library"
exit $((failures > 0))
