#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window. Extra arguments go to the
# game (e.g. --headless --frames 600 --autoplay).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target stormlane
exec ./build/release/app/stormlane --assets "$PWD/assets" "$@"
