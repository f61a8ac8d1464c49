#!/usr/bin/env bash
# Installs the build into a fresh prefix and checks the layout a desktop expects: the program
# with its two pictures beside it, a link to it in bin, a valid desktop entry and the icons.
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
for picture in Kerfwise1.bmp Kerfwise2.bmp; do
    [ -f "$(dirname "$program")/$picture" ] || fail "$picture is not beside the program"
done
desktop="$prefix/share/applications/kerfwise.desktop"
[ -f "$desktop" ] || fail "no desktop entry"
if command -v desktop-file-validate >/dev/null; then desktop-file-validate "$desktop"; fi
[ -f "$prefix/share/icons/hicolor/scalable/apps/kerfwise.svg" ] || fail "no scalable icon"
for size in 16 32 48 64 128 256; do
    [ -f "$prefix/share/icons/hicolor/${size}x${size}/apps/kerfwise.png" ] || fail "no ${size}px icon"
done
[ -x "$prefix/bin/kerfwise-scale" ] || fail "bin/kerfwise-scale is not an executable"
[ -f "$prefix/share/man/man1/kerfwise-scale.1" ] || fail "no kerfwise-scale man page"
echo "install layout as expected"
