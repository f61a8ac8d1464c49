#!/usr/bin/env bash
# kerfwise --ticket OUT.pdf FILE, with no display: the PDF's text holds the tables' totals and the
# diameter classes, its first page turned into an image shows the three bars of the chart, a
# long tally runs over pages, and what cannot be read or written is said with exit status 2.
set -uo pipefail
program=$1
python=$2
failures=0
# A program that writes without end (a planted fault) may not fill the disk: 128 MiB a file.
ulimit -f 131072
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    printf 'FAIL %s\n' "$*"
    failures=$((failures + 1))
}
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work")

# Three sawlog batches and two of lumber. Worked by hand from what the window shows for each:
# 3,303 + 3,303 + 11,039 pounds; 400 + 324 + 1,352 Doyle (the 16, 24 and 30-inch logs, the bars);
# 425 + 405 + 1,350 International; 400 + 360 + 1,300 Scribner; 1,352 Doyle at $250 a thousand is
# 338.00. 36 + 117 pounds, 10.67 + 40. board feet, 21.34 + 60.00, 81.34 / 153 = .53 a pound.
cat >"$work/load.csv" <<'CSV'
mode,tag,species,diameter,length,form_class,weight,quantity,thickness,width,price,rule
sawlog,log 1,,24,16,78,40,1,,,,
lumber,B-1,,,16,,40,1,2,4,200,
sawlog,log 2,,16,12,78,40,3,,,,
sawlog,log 3,,30,16,80,45,2,,,250,doyle
lumber,B-2,Red Oak,,8,,35,10,1,6,150,
CSV

"${no_display[@]}" "$program" --ticket "$work/ticket.pdf" "$work/load.csv" 2>"$work/err"
status=$?
[ "$status" -eq 0 ] || fail "ticket: exit status $status: $(cat "$work/err")"
if grep -q '^kerfwise:' "$work/err"; then fail "ticket: $(cat "$work/err")"; fi
pdftotext -layout "$work/ticket.pdf" "$work/ticket.txt" || fail "pdftotext could not read the ticket"
for text in "Scale Ticket" "Buyer:" "Seller:" "Load:" \
    "Board feet by 2-inch diameter class (Doyle)" "16-17.9" "24-25.9" "30-31.9" "18-19.9" \
    "total (3 rows)" "17,645" "2,076" "2,180" "2,060" "338.00" \
    "total (2 rows)" "153" "50.67" "81.34" ".53" "Red Oak" "Total Cost" "Cost/Lb."; do
    grep -qF -- "$text" "$work/ticket.txt" || fail "the ticket's text lacks \"$text\""
done
# The sawlog total row, its texts in their order.
grep -qE 'total \(3 rows\) +17,645 +2,076 +2,180 +2,060 +338\.00' "$work/ticket.txt" ||
    fail "the sawlog total row: $(grep 'total (3' "$work/ticket.txt")"

# The first page as an image: the bars are the runs of columns in the bars' blue, three of them,
# the highest (1,352 board feet) the rightmost and about 1,352 / 400 times the middle one.
pdftoppm -r 50 -f 1 -l 1 "$work/ticket.pdf" "$work/page" || fail "pdftoppm could not draw the page"
"$python" - "$work"/page*.ppm <<'PY' || fail "the chart's bars on the page image"
import sys
data = open(sys.argv[1], "rb").read()
fields, at = [], 0
while len(fields) < 4:  # P6, width, height, maximum
    while data[at:at + 1].isspace():
        at += 1
    end = at
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[at:end])
    at = end
width, height = int(fields[1]), int(fields[2])
pixels = data[at + 1:]
heights = {}
for y in range(height):
    for x in range(width):
        r, g, b = pixels[3 * (y * width + x):3 * (y * width + x) + 3]
        if abs(r - 70) < 12 and abs(g - 110) < 12 and abs(b - 150) < 12:
            heights[x] = heights.get(x, 0) + 1
bars, last = [], None
for x in sorted(heights):
    if last is None or x != last + 1:
        bars.append([])
    bars[-1].append(heights[x])
    last = x
tallest = [max(bar) for bar in bars]
print("bars:", len(bars), "heights:", tallest)
ok = len(bars) == 3 and tallest[2] == max(tallest) and abs(tallest[2] / tallest[1] - 1352 / 400) < 0.2
sys.exit(0 if ok else 1)
PY

# Where the ticket puts its texts, in points on the landscape Letter page (792 x 612), as
# pdftotext reads them back: each word's box is its type size times Liberation Sans's height
# (0.905 + 0.212 of the size). Half-inch margins: the title starts at 36, the date ends at 756.
# The three fields share the 720 points between, 18 apart: 228 each, so Seller starts at 282
# and Load at 528. Each of the 8 diameter classes has a slot of 90 points, its label centred
# (the first at 81, the last at 711). The columns' texts start 4 points inside their cells, and
# a row is the 8-point type's height (8.953 as Qt rounds it) and 3 points more. The bars stand
# on a baseline 2 points over their labels, the tallest (1,352 board feet) 150 points high, so
# its figure ends 150 points over that line, and 400 board feet's 150 x 400 / 1,352 = 44.38.
pdftotext -bbox "$work/ticket.pdf" "$work/ticket.html" || fail "pdftotext could not place the ticket's words"
"$python" - "$work/ticket.html" <<'PY' || fail "the ticket's texts are not where they belong"
import re, sys
words = {}
for x0, y0, x1, y1, word in re.findall(
        r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
        open(sys.argv[1], encoding="utf-8").read()):
    words.setdefault(word, [float(x0), float(y0), float(x1), float(y1)])
height = lambda size: size * (0.905 + 0.212)
checks = [
    ("the title's left margin", words["Scale"][0], 36, 0.05),
    ("the date's right margin", words["2027"][2], 756, 0.05),
    ("the title's size", words["Scale"][3] - words["Scale"][1], height(18), 0.02),
    ("the fields' size", words["Buyer:"][3] - words["Buyer:"][1], height(11), 0.02),
    ("the table's heading size", words["Sawlog"][3] - words["Sawlog"][1], height(11), 0.02),
    ("the columns' size", words["Tag"][3] - words["Tag"][1], height(8), 0.02),
    ("the class labels' size", words["16-17.9"][3] - words["16-17.9"][1], height(7), 0.02),
    ("where Seller starts", words["Seller:"][0], 282, 0.05),
    ("where Load starts", words["Load:"][0], 528, 0.05),
    ("the first class's centre", (words["16-17.9"][0] + words["16-17.9"][2]) / 2, 81, 0.05),
    ("the last class's centre", (words["30-31.9"][0] + words["30-31.9"][2]) / 2, 711, 0.05),
    ("the cells' padding", words["Tag"][0], 40, 0.05),
    ("a row's height", words["log"][1] - words["Tag"][1], 8.953 + 3, 0.05),
    ("the tallest bar", words["30-31.9"][1] - 2 - words["1,352"][3], 150, 0.05),
    ("a bar in proportion", words["24-25.9"][1] - 2 - words["400"][3], 150 * 400 / 1352, 0.05),
]
wrong = [f"{name}: {got:.3f}, not {want:.3f}" for name, got, want, within in checks
         if abs(got - want) > within]
print("\n".join(wrong))
sys.exit(1 if wrong else 0)
PY
# The bars in their blue and the columns' captions on their grey, exactly, inside each.
pdftoppm -r 72 -f 1 -l 1 "$work/ticket.pdf" "$work/exact" || fail "pdftoppm could not draw the page"
"$python" - "$work"/exact*.ppm <<'PY' || fail "the bars' blue or the captions' grey"
import sys
data = open(sys.argv[1], "rb").read()
header = data.split(b"\n", 3)  # P6, width and height, maximum, pixels
pixels = header[3]
colours = {}
for at in range(0, len(pixels), 3):
    colours[pixels[at:at + 3]] = colours.get(pixels[at:at + 3], 0) + 1
blue, grey = colours.get(bytes((70, 110, 150)), 0), colours.get(bytes((230, 230, 230)), 0)
print("blue:", blue, "grey:", grey)
sys.exit(0 if blue > 1000 and grey > 1000 else 1)
PY

# A long tally runs over pages, its table's heading again on each.
{
    echo "tag,diameter,length,form_class,weight,quantity"
    for i in $(seq 1 150); do echo "L$i,24,16,78,40,1"; done
} >"$work/long.csv"
"${no_display[@]}" "$program" --ticket "$work/long.pdf" "$work/long.csv" 2>/dev/null ||
    fail "long ticket: exit status $?"
pdftotext "$work/long.pdf" "$work/long.txt"
grep -qF "Sawlog (continued)" "$work/long.txt" || fail "a long table is not continued"
grep -qF "total (150 rows)" "$work/long.txt" || fail "the long table's total"
grep -qF '495,450' "$work/long.txt" || fail "150 x 3,303 pounds"

# A big load's figures stand whole on the page; the captions give way first. Each log is
# (60 - 4)^2 / 16 x 40 = 7,840 Doyle board feet, 9,999 of them twice: 156,784,320, and at $999 a
# thousand 156,627,535.68.
printf 'diameter,length,form_class,weight,quantity,price,rule\n' >"$work/big.csv"
printf '60,40,90,80,9999,999,doyle\n%.0s' 1 2 >>"$work/big.csv"
"${no_display[@]}" "$program" --ticket "$work/big.pdf" "$work/big.csv" 2>/dev/null ||
    fail "big ticket: exit status $?"
pdftotext -layout "$work/big.pdf" "$work/big.txt"
grep -qE 'total \(2 rows\) .* 156,784,320 .* 156,627,535\.68$' "$work/big.txt" ||
    fail "a big load's total row: $(grep 'total (2' "$work/big.txt")"

# A tag too long for the page gives way before the figures: they stand whole beside it. Each
# line is 2 x 4 inches, 16 feet, 40 pounds a cubic foot: 35.6 (36) pounds, 10.67 board feet, at
# 200 cents 21.34; the two 72 pounds, 21.34 board feet and 42.68, .59 a pound.
printf 'mode,tag,thickness,width,length,weight,quantity,price\n' >"$work/tag.csv"
printf 'lumber,%s,2,4,16,40,1,200\n' "$(printf 'W%.0s' $(seq 1 200))" B >>"$work/tag.csv"
"${no_display[@]}" "$program" --ticket "$work/tag.pdf" "$work/tag.csv" 2>/dev/null ||
    fail "long tag ticket: exit status $?"
pdftotext -layout "$work/tag.pdf" "$work/tag.txt"
grep -qE '^WWWW[W…]* +2 +4 +16 +40 +1 +200 +36 +10\.67 +21\.34 +\.59$' "$work/tag.txt" ||
    fail "the long tag's line: $(grep '^WWWW' "$work/tag.txt")"
grep -qE '^total \(2 rows\) +72 +21\.34 +42\.68 +\.59$' "$work/tag.txt" ||
    fail "the long tag's total row: $(grep 'total (2' "$work/tag.txt")"

# A total too large to count is said under its table. Each line is 1,000 x 1,000 inches, 1,000
# feet, 1,000 of them: 83,333,333,333.33 board feet at 100,000 cents, 83,333,333,333,330.00; in
# hundredths 8.3e15, and 1,200 of them pass 2^63.
printf 'mode,thickness,width,length,weight,quantity,price\n' >"$work/huge.csv"
printf 'lumber,1000,1000,1000,40,1000,100000\n%.0s' $(seq 1 1200) >>"$work/huge.csv"
"${no_display[@]}" "$program" --ticket "$work/huge.pdf" "$work/huge.csv" 2>/dev/null ||
    fail "huge ticket: exit status $?"
pdftotext -layout "$work/huge.pdf" "$work/huge.txt"
grep -qxF "Too large to calculate: the total of cost." "$work/huge.txt" ||
    fail "the ticket does not say the total of cost is too large"
grep -qE '^ *total \(1200 rows\) +333,333,333,333,600 +99,999,999,999,996\.$' "$work/huge.txt" ||
    fail "the huge load's total row: $(grep 'total (1200' "$work/huge.txt")"

# What cannot be read or written.
check() {
    local name=$1 status=$2 stderr=$3
    shift 3
    "${no_display[@]}" "$program" "$@" >/dev/null 2>"$work/err"
    local got=$?
    [ "$got" -eq "$status" ] || fail "$name: exit status $got, not $status"
    grep -qxF -- "$stderr" "$work/err" || fail "$name: $(cat "$work/err")"
}
check "no such tally" 2 "kerfwise: cannot open $work/none.csv: No such file or directory" \
    --ticket "$work/x.pdf" "$work/none.csv"
check "no such folder" 2 "kerfwise: cannot write $work/no/x.pdf: No such file or directory" \
    --ticket "$work/no/x.pdf" "$work/load.csv"
check "no file named" 2 "kerfwise: --ticket takes OUT.pdf and FILE" --ticket "$work/x.pdf"
printf 'tag,diameter,length,form_class,weight\n1,2,3,4,5\n' >"$work/no.csv"
check "a file that is no tally" 2 "kerfwise: $work/no.csv: line 1: the header has no column quantity" \
    --ticket "$work/x.pdf" "$work/no.csv"
# A line that cannot be worked out is on the ticket, named, and told.
printf 'tag,diameter,length,form_class,weight,quantity\nA,24,16,78,40,1\nB,24a,16,78,40,1\n' >"$work/bad.csv"
check "an error line" 1 "kerfwise: $work/bad.csv: line 3: Diameter (Inches): \"24a\" is not a number." \
    --ticket "$work/bad.pdf" "$work/bad.csv"
pdftotext "$work/bad.pdf" - | grep -qF 'Not worked out: B: line 3: Diameter (Inches): "24a" is not a number.' ||
    fail "the error line on the ticket"

[ "$failures" -eq 0 ] && echo "ok   the scale ticket"
[ "$failures" -eq 0 ] || exit 1
