#!/usr/bin/env bash
# Installs what playing needs (only what is missing), builds the game and starts it in a window.
# Extra arguments go to the game (e.g. --window 720x1280, or --headless --autoplay).
#
# Without a display (no DISPLAY or WAYLAND_DISPLAY: a server, a container, a CI job) the window
# goes to a virtual X server: Xvfb is installed when missing and the game runs under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh play
# The tests and benchmarks need packages playing does not: they are built only where those are
# installed (scripts/test.sh installs them).
configure=()
scripts/install-deps.sh --check test || configure=(-DSTORMLANE_TESTS=OFF -DSTORMLANE_BENCH=OFF)
cmake --preset release "${configure[@]}" >/dev/null
cmake --build --preset release -j "$(nproc)" --target stormlane
game=(./build/release/app/stormlane --assets "$PWD/assets" "$@")

headless=0
for arg in "$@"; do [[ $arg == --headless ]] && headless=1; done
if ((!headless)) && [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
  scripts/install-deps.sh xvfb
  echo "play: no display: the window goes to a virtual X server (xvfb-run)" >&2
  exec xvfb-run -a -s "-screen 0 1080x1920x24" "${game[@]}"
fi
exec "${game[@]}"
