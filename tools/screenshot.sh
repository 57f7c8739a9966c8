#!/usr/bin/env bash
# Renders the README's pictures of the program (doc/morvane73-<language>.png,
# doc/devicewindow-<language>.png) headless on the simulated instruments. Run it whenever the windows' look changes.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake --build --preset default --target screenshot
mkdir -p doc
for language in en de fr; do
  MORVANE_CAN=sim QT_QPA_PLATFORM=offscreen build/default/bin/screenshot doc "$language"
done
