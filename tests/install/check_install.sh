#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the layout a desktop expects: the program
# with its pictures and printing module beside it, a link to it in bin, a valid desktop entry
# and AppStream metainfo, the icons, the manual page and the copyright file.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

fail() { echo "install check: $*" >&2; exit 1; }
[ -L "$prefix/bin/kerfwise" ] || fail "bin/kerfwise is not a link"
program=$(readlink -f "$prefix/bin/kerfwise")
[ "$program" = "$(readlink -f "$prefix/lib/kerfwise/kerfwise")" ] || fail "the link does not lead to the program"
[ -x "$program" ] || fail "the program is not executable"
for picture in Kerfwise1.bmp Kerfwise2.bmp Kerfwise1@2x.bmp Kerfwise2@2x.bmp; do
    [ -f "$(dirname "$program")/$picture" ] || fail "$picture is not beside the program"
done
[ -f "$(dirname "$program")/kerfwise-print.so" ] ||
    fail "the printing module is not beside the program"
desktop="$prefix/share/applications/example.kerfwise.Kerfwise.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
desktop-file-validate "$desktop" || fail "the desktop entry does not validate"
metainfo="$prefix/share/metainfo/example.kerfwise.Kerfwise.metainfo.xml"
[ -f "$metainfo" ] || fail "no metainfo"
appstreamcli validate --no-net "$metainfo" || fail "the metainfo does not validate"
grep -q '<launchable type="desktop-id">example.kerfwise.Kerfwise.desktop</launchable>' "$metainfo" ||
    fail "the metainfo does not name the desktop entry"
[ "$(grep -c '<screenshot' "$metainfo")" -ge 2 ] || fail "the metainfo shows no screenshots"
manual="$prefix/share/man/man1/kerfwise.1.gz"
[ -f "$manual" ] || fail "no manual page"
gzip -dc "$manual" | grep -q '^\.TH KERFWISE 1' || fail "the manual page is not one"
grep -q '^License: MIT' "$prefix/share/doc/kerfwise/copyright" || fail "no MIT copyright file"
[ -f "$prefix/share/icons/hicolor/scalable/apps/kerfwise.svg" ] || fail "no scalable icon"
for size in 16 32 48 64 128 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/kerfwise.png" ] || fail "no ${size}px icon"
done
[ -x "$prefix/bin/kerfwise-scale" ] || fail "bin/kerfwise-scale is not an executable"
gzip -dc "$prefix/share/man/man1/kerfwise-scale.1.gz" | grep -q '^\.TH KERFWISE-SCALE 1' ||
    fail "no kerfwise-scale manual page"
echo "install layout as expected"
