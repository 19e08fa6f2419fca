#!/usr/bin/env bash
# The browser test: builds the web build (scripts/web.sh --build-only), records a run natively
# with the bot and replays it natively for its end state, then drives Debian's headless
# chromium through puppeteer-core (web/test/browser-test.js) at a phone's viewport with touch.
# Needs the native release build (scripts/test.sh builds it first).
#
#   scripts/web-test.sh [--shots DIR] [--measure]     (arguments go to browser-test.js)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --build-only

work=build/web-test
mkdir -p "$work"
# puppeteer-core at the version web/test/package.json pins; it never downloads a browser.
if ! cmp -s web/test/package.json "$work/package.json" || [[ ! -d $work/node_modules/puppeteer-core ]]; then
  cp web/test/package.json "$work/package.json"
  (cd "$work" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --ignore-scripts --loglevel=error)
fi

# The recording: the bot plays the first level natively; the native replay's state is what
# the browser's replay must end in.
game=build/release/app/stormlane
"$game" --headless --autoplay --seed 5 --frames 1500 --record "$work/run.json" >/dev/null
"$game" --headless --replay "$work/run.json" --state "$work/native-state.json" >/dev/null

NODE_PATH="$PWD/$work/node_modules" PUPPETEER_SKIP_DOWNLOAD=1 node web/test/browser-test.js \
  --app build/web/app --replay "$work/run.json" --native-state "$work/native-state.json" "$@"
