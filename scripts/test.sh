#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds and runs every test: the release
# build, then the address and undefined-behaviour sanitizer build, then a short fuzz run of every
# loader (scripts/fuzz.sh), last the browser test (scripts/web-test.sh). The release, sanitizer
# and fuzz presets build with warnings as errors. Set STORMLANE_SKIP_ASAN=1 to run the release
# build only, STORMLANE_SKIP_FUZZ=1 to leave out the fuzz run, STORMLANE_SKIP_WEB=1 to leave out
# the browser test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh test
jobs=$(nproc)

echo "== formatting (clang-format 14, the repo's .clang-format)"
# Every tracked C++ file as clang-format would write it; `clang-format-14 -i FILE` fixes one.
git ls-files -z '*.cpp' '*.h' | xargs -0 -n 50 -P "$jobs" clang-format-14 --dry-run -Werror

echo "== release build and tests"
cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

if [[ "${STORMLANE_SKIP_ASAN:-0}" != 1 ]]; then
  echo "== sanitizer build and tests"
  cmake --preset asan >/dev/null
  cmake --build --preset asan -j "$jobs"
  ctest --preset asan -j "$jobs"
fi

if [[ "${STORMLANE_SKIP_FUZZ:-0}" != 1 ]]; then
  echo "== fuzz targets (a short run of each loader)"
  scripts/fuzz.sh
fi

echo "== benchmarks (one short pass, to show they run)"
./build/release/bench/core_update
./build/release/bench/horde --quick

if [[ "${STORMLANE_SKIP_WEB:-0}" != 1 ]]; then
  echo "== browser test (the web build in headless chromium)"
  scripts/web-test.sh
fi
