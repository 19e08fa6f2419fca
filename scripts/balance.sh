#!/usr/bin/env bash
# The balance report: installs what is missing, builds the game, lets the autoplay bot play
# the first twelve levels (two passes through the six definitions, the second with the
# chapters' rise; coins and upgrades carried from level to level) for a number of seeds (20
# by default), prints the table per level (win rate, mean time to finish, kills, XP level
# reached, the hero's lowest health, bosses killed, coins, upgrade steps) and draws it as a
# PNG plot.
#
#   scripts/balance.sh [SEEDS] [OUT.png]     (default: 20 seeds, build/balance.png)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-20}
png=${2:-build/balance.png}
scripts/install-deps.sh --balance
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target balance >/dev/null

lines=build/balance.txt
./build/release/bench/balance --seeds "$seeds" --levels 1-12 --assets assets | tee "$lines"
# Debian's own Python, where python3-matplotlib is installed
/usr/bin/python3 scripts/balance_plot.py "$lines" "$png"
echo "balance: table in $lines, plot in $png"
