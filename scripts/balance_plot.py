#!/usr/bin/env python3
"""Draws the balance report (the lines of bench/balance) as one PNG: a row per level (win rate
and mean kill share; cards per run; the highest step a weapon reached; the share of runs with a
weapon at its last step and with an evolution), then a row for the weapon probes (level-1 win
rate with each weapon as the first card; each weapon's kill share alone).
Usage: balance_plot.py LINES.txt OUT.png"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def fields(line):
    return dict(kv.split("=", 1) for kv in line.split()[1:])


def number(v):
    try:
        return float(v)
    except ValueError:
        return v


def read(path):
    runs, summaries = [], []
    with open(path) as f:
        for line in f:
            if line.startswith("balance-level "):
                summaries.append({k: number(v) for k, v in fields(line).items()})
            elif line.startswith("balance "):
                runs.append({k: number(v) for k, v in fields(line).items()})
    return runs, summaries


def main(lines_path, png_path):
    runs, summaries = read(lines_path)
    plain = [s for s in summaries if s.get("mode", "any") == "any"]
    if not plain:
        sys.exit(f"balance_plot: no balance-level lines in {lines_path}")
    probes = [s for s in summaries if s.get("mode", "any") != "any"]
    levels = [int(s["level"]) for s in plain]
    rows = len(levels) + (1 if probes else 0)
    fig, axes = plt.subplots(rows, 4, figsize=(15, 2.3 * rows), squeeze=False)
    for row, summary in enumerate(plain):
        level = int(summary["level"])
        mine = [r for r in runs if int(r["level"]) == level]
        ax = axes[row][0]
        ax.bar(["win", "kills"], [summary["win_rate"], summary.get("kill_share", 0)],
               color=["#2f9e5b", "#e8552a"])
        ax.set_ylim(0, 1)
        ax.set_ylabel(f"level {level}", fontsize=11)
        ax.set_title("win rate, kill share", fontsize=9)
        ax = axes[row][1]
        cards = [int(r.get("cards", 0)) for r in mine]
        ax.hist(cards, bins=range(0, max(cards + [1]) + 2), color="#3a7dd1", align="left")
        ax.set_title(f"cards per run (median {summary.get('median_cards', 0):g})", fontsize=9)
        ax = axes[row][2]
        steps = [int(r.get("top_step", 0)) for r in mine]
        ax.hist(steps, bins=range(0, 10), color="#8a3fc7", align="left")
        ax.set_xticks(range(0, 9))
        ax.set_title("highest step a weapon reached", fontsize=9)
        ax = axes[row][3]
        ax.bar(["last step", "evolution"],
               [summary.get("last_step_share", 0), summary.get("evolution_share", 0)],
               color=["#d9822b", "#c9a11c"])
        ax.set_ylim(0, 1)
        ax.axhline(0.25, color="#555", lw=0.8, ls="--")
        ax.set_title("share of runs", fontsize=9)
    if probes:
        first = [s for s in probes if s["mode"] == "first"]
        alone = [s for s in probes if s["mode"] == "alone"]
        ax = axes[-1][0]
        ax.bar([s["weapon"] for s in first], [s["win_rate"] for s in first], color="#2f9e5b")
        ax.set_ylim(0, 1)
        ax.axhline(0.8, color="#555", lw=0.8, ls="--")
        ax.set_title("level 1 win rate, weapon as first card", fontsize=9)
        ax.set_ylabel("weapons", fontsize=11)
        ax = axes[-1][1]
        ax.bar([s["weapon"] for s in alone], [s["kill_share"] for s in alone], color="#e8552a")
        ax.set_ylim(0, 1)
        ax.axhline(1 / 3, color="#555", lw=0.8, ls="--")
        ax.set_title("level 1 kill share, weapon alone", fontsize=9)
        ax = axes[-1][2]
        ax.bar([s["weapon"] for s in alone], [s["zero_kill_runs"] for s in alone], color="#d9443c")
        ax.set_title("level 1 runs with 0 kills, weapon alone", fontsize=9)
        axes[-1][3].axis("off")
        for ax in axes[-1][:3]:
            ax.tick_params(axis="x", labelsize=7, rotation=30)
    fig.suptitle(f"Stormlane balance: the autoplay bot, {int(plain[0]['runs'])} seeds per level",
                 fontsize=12)
    fig.tight_layout()
    fig.savefig(png_path, dpi=100)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
