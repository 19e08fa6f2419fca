#!/usr/bin/env python3
"""Draws the balance report's per-level summary (the `balance-level` lines of bench/balance)
as one PNG: win rate per level as bars, and mean time, kills, XP level and lowest health as
small panels beside it. Usage: balance_plot.py LINES.txt OUT.png"""
import sys

import matplotlib

matplotlib.use("Agg")
import matplotlib.pyplot as plt  # noqa: E402


def read_summary(path):
    rows = []
    with open(path) as f:
        for line in f:
            if not line.startswith("balance-level "):
                continue
            fields = dict(kv.split("=", 1) for kv in line.split()[1:])
            rows.append({k: float(v) for k, v in fields.items()})
    return rows


def main(lines_path, png_path):
    rows = read_summary(lines_path)
    if not rows:
        sys.exit(f"balance_plot: no balance-level lines in {lines_path}")
    levels = [int(r["level"]) for r in rows]
    fig, axes = plt.subplots(1, 5, figsize=(16, 3.6))
    panels = [("win_rate", "win rate", "#2f9e5b"), ("mean_seconds", "mean time to finish (s)", "#3a7dd1"),
              ("mean_kills", "mean kills", "#e8552a"), ("mean_xp_level", "mean XP level reached", "#8a3fc7"),
              ("mean_lowest_hp", "mean lowest health", "#d9443c")]
    for ax, (key, title, colour) in zip(axes, panels):
        ax.bar(levels, [r[key] for r in rows], color=colour)
        ax.set_title(title, fontsize=10)
        ax.set_xticks(levels)
        ax.set_xlabel("level")
        if key == "win_rate":
            ax.set_ylim(0, 1)
            ax.axhline(0.9, color="#555", lw=0.8, ls="--")
            ax.axhline(0.3, color="#555", lw=0.8, ls=":")
    runs = int(rows[0]["runs"])
    fig.suptitle(f"Stormlane balance: the autoplay bot, {runs} seeds per level", fontsize=12)
    fig.tight_layout()
    fig.savefig(png_path, dpi=110)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
