# Shared by the scripts in this folder: package checks and the build.
# shellcheck shell=bash

KERFWISE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

# Debian packages that building and testing need.
# fonts-liberation2: the sans-serif and serif faces the windows are laid out and tested with;
# fonts-dejavu-core: the system's fallback faces.
# libatspi2.0-dev, xvfb, xauth, dbus, dbus-x11, at-spi2-core, xclip, openbox, x11-utils (xprop),
# procps (ps): the tests that run on a real X server with a window manager, a clipboard and the
# accessibility bus (label x11; each starts and stops its own, tests/x11/with_x11_desktop.sh).
# libuchardet-dev: how the command-line scaler tells the encoding of a file it is given;
# libxlsxwriter-dev: its spreadsheet output; python3-openpyxl: the independent reader that the
# spreadsheet test reads it back with; python3-pandas: one of the programs
# bench/compare_scale.py times it beside.
# appstream, desktop-file-utils: the checks of the desktop metadata.
# libzip-dev, libexpat1-dev: how the command-line scaler reads a spreadsheet (.xlsx or .ods), the
# zip archive and the XML inside it, streamed.
# poppler-utils: pdftotext and pdftoppm, which read the scale ticket's PDF back in the tests.
# xdotool: the keys a user types to the real program in the test of its journal after kill -9;
# e2fsprogs: chattr, which makes a folder read-only for root too in the test of a failed save.
KERFWISE_BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgtest-dev libbenchmark-dev
    fonts-liberation2 fonts-dejavu-core libatspi2.0-dev xvfb xauth dbus dbus-x11 at-spi2-core xclip
    openbox x11-utils procps libuchardet-dev libxlsxwriter-dev python3-openpyxl python3-pandas
    appstream desktop-file-utils libzip-dev libexpat1-dev poppler-utils xdotool e2fsprogs)

# What scripts/mutate --generated needs besides the build: the libclang binding that finds the
# mutation points in the syntax tree, and clang's own headers that it parses with.
KERFWISE_MUTATE_PACKAGES=(python3-clang-14 libclang1-14 libclang-common-14-dev)

missing_packages() {
    local pkg
    for pkg in "$@"; do
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
    done
}

# Installs whatever of the named packages is missing, as root or through sudo.
ensure_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ ${#missing[@]} -eq 0 ] && return 0
    local run_as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
            run_as_root=(sudo)
        elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
            run_as_root=(sudo)
        else
            echo "Kerfwise needs these Debian packages: ${missing[*]}" >&2
            echo "Install them with: sudo apt-get install ${missing[*]}" >&2
            exit 1
        fi
    fi
    echo "Installing ${missing[*]} ..."
    export DEBIAN_FRONTEND=noninteractive
    if ! "${run_as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
        "${run_as_root[@]}" apt-get update
        "${run_as_root[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

# build PRESET: configures once, then builds.
build_preset() {
    local preset=$1
    cd "$KERFWISE_ROOT" || exit 1
    if [ ! -f "build/$preset/CMakeCache.txt" ]; then
        cmake --preset "$preset" >/dev/null
    fi
    cmake --build --preset "$preset" -j "$(nproc)"
}
