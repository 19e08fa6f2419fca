#!/usr/bin/env bash
# The balance report: installs what is missing, builds the game, lets the autoplay bot play
# the first twelve levels (two passes through the six definitions, the second with the
# chapters' rise; each seed one player, its coins and upgrades carried) for a number of seeds
# (20 by default), prints the table per level (win rate, mean time to finish, kills and their
# share of the level's mobs, XP level reached, the hero's lowest health, cards per run, the
# highest step a weapon reached, how many runs took a weapon to its last step and an
# evolution, bosses killed, coins and upgrade steps), then the weapon probes on level 1: each weapon as
# the run's first card, and each weapon alone in the draw. Draws it all as a PNG plot: a row
# per level, and the weapons' row.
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
balance=./build/release/bench/balance
"$balance" --seeds "$seeds" --levels 1-12 --assets assets | tee "$lines"
for weapon in Fireball SingleShot ChainLightning GravityBall LightningStrike Nova; do
    for probe in --first-weapon --alone; do
        "$balance" --seeds "$seeds" --levels 1 --assets assets "$probe" "$weapon" |
            grep '^balance-level ' | tee -a "$lines"
    done
done
# Debian's own Python, where python3-matplotlib is installed
/usr/bin/python3 scripts/balance_plot.py "$lines" "$png"
echo "balance: table in $lines, plot in $png"
