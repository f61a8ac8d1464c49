#!/usr/bin/env bash
# Screenshots of Kerfwise at scale 1 and 2 on a private Xvfb with openbox, into DIR (default
# build/ci/screenshots): both modes, the dialog after 47.5, the species list, the general help
# and each Tab stop. Needs xvfb, openbox and ImageMagick's import; builds with the ci preset.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-$root/build/ci/screenshots}
if ! log=$(cmake --build --preset ci --target screenshot_tour 2>&1); then
    echo "$log" >&2
    exit 1
fi
runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    rm -rf "$runtime"
}
trap cleanup EXIT
display=:$((100 + RANDOM % 800))
# Scale 2 gets a screen twice as wide and high, so that it shows what 1024 x 768 shows at 1.
for scale in 1 2; do
    Xvfb "$display" -screen 0 "$((1024 * scale))x$((768 * scale))x24" -nolisten tcp &
    xvfb=$!
    pids+=("$xvfb")
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
    DISPLAY=$display openbox &
    pids+=("$!")
    sleep 0.5
    DISPLAY=$display QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR=$scale XDG_RUNTIME_DIR=$runtime XDG_STATE_HOME=$runtime/state \
        KERFWISE_SHOTS_DIR="$out/scale$scale" "$root/build/ci/screenshot_tour" -silent
    kill "${pids[@]}" 2>/dev/null || true
    wait 2>/dev/null || true
    pids=()
done
echo "screenshots in $out"
