#!/usr/bin/env bash
# Builds the program and starts it against the virtual Orvel. With a display it opens the
# window; without one it runs headless, walks the main job and saves screenshots.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash scripts/deps.sh
bash scripts/build.sh build -DORVEL_BUILD_TESTS=OFF

# The program keeps orvel.init and looks for its catalogues in the working directory.
mkdir -p run
cp build/orvel_pl.qm build/orvel_de.qm run/
cd run
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
    exec ../build/orvel-virtual "$@"
fi
echo "No display: running headless against the virtual Orvel."
QT_QPA_PLATFORM=offscreen ../build/orvel-tour "$root/run/screenshots"
echo "Screenshots of the window are in $root/run/screenshots/"
