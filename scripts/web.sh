#!/usr/bin/env bash
# Builds the game for the browser (WebAssembly and WebGL 2, with Debian's emscripten) and serves
# it on 127.0.0.1 at the address it prints; open it in a browser (a phone's screen size or a
# narrow window: the game is portrait). Installs what is missing (apt), builds the libraries
# from Debian's source packages into a cache outside the repo once per machine
# (scripts/web-deps.sh), then the game into build/web.
#
#   scripts/web.sh [PORT]          (default 8080; 0 picks a free port)
#   scripts/web.sh --build-only    builds, serves nothing
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh web
jobs=$(($(nproc) < 6 ? $(nproc) : 6))  # emscripten's compiles are heavy; six at most
export NODE_PATH=/usr/share/nodejs   # emcc's JavaScript tools find acorn there
STORMLANE_WEB_DEPS=$(scripts/web-deps.sh | tail -n1)
export STORMLANE_WEB_DEPS
cmake --preset web >/dev/null
cmake --build --preset web -j "$jobs"
[[ "${1:-}" == --build-only ]] && exit 0
exec node web/serve.js build/web/app "${1:-8080}"
