#!/usr/bin/env bash
# Builds the loaders' fuzz targets (clang's libFuzzer, address and undefined-behaviour
# sanitizers) and runs each one for a short while from a seed corpus of the shipped assets, so
# that a loader that can crash again is caught. The targets run side by side, one per core.
# STORMLANE_FUZZ_SECONDS sets each run's length (default 30). A finding stops the script with
# the crashing input kept under build/fuzz/findings/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${STORMLANE_FUZZ_SECONDS:-30}
jobs=$(nproc)

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" --target fuzz_all

work=build/fuzz/runs
findings=build/fuzz/findings
rm -rf "$work"
mkdir -p "$work" "$findings"

# Seeds per target: the shipped files each loader reads, or the project's own samples.
seed() {
  local target=$1; shift
  mkdir -p "$work/$target/corpus"
  find "$@" -name '*.json' -type f -exec cp -t "$work/$target/corpus" {} +
}
seed templates assets/templates
seed scenes assets/scenes
seed levels assets/levels
seed animators assets/animators
seed settings assets/settings assets/sounds
seed preferences fuzz/corpus/preferences
seed recordings fuzz/corpus/recordings

run() {
  local target=$1
  local log="$work/$target/log.txt"
  # Only the run's own inputs are added to its corpus copy; the seeds in the tree stay as they are.
  if ASAN_OPTIONS=detect_leaks=0 "build/fuzz/fuzz/fuzz_$target" -max_total_time="$seconds" \
       -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$findings/$target-" \
       "$work/$target/corpus" >"$log" 2>&1; then
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz $target: ${seconds}s, $runs inputs, no finding"
  else
    echo "fuzz $target: FINDING (input kept under $findings/); last lines of its log:" >&2
    tail -n 30 "$log" >&2
    return 1
  fi
}
export -f run
export work findings seconds
printf '%s\n' templates scenes levels animators settings preferences recordings |
  xargs -P "$jobs" -I{} bash -c 'run {}'
