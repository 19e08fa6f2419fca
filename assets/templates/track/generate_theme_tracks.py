#!/usr/bin/env python3
"""Writes the track segments (start, middle, end) of the four themes whose props live only in
the theme folders under resources/ (Forest, BallRoom, Stadium, Urban), from the Desert
segments' layout: the same ground, path, trigger and goal, tinted in the theme's colours, and
each Desert prop replaced by the theme's own prop of the same role (Tall, Bush, Rock, Landmark,
Backdrop). Run from this folder; needs only Python. Asia and Desert are authored by hand.
"""
import copy
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))

# theme name as the level data writes it -> (resource folder, ground colour, path colour)
THEMES = {
    "Forest": ("ThemeForest", "#6FA85C", "#A88B5E"),
    "BallRoom": ("ThemeBallRoom", "#E6DDCB", "#A8323E"),
    "Stadium": ("ThemeStadium", "#4A9E3E", "#C9774A"),
    "Urban": ("ThemeUnknown", "#4A4C52", "#75777F"),
}

# a Desert prop's name (its letters before the side) -> the theme prop of the same role
ROLES = {"Cactus": "Bush", "Rock": "Rock", "Palm": "Tall", "Obelisk": "Tall",
         "Pyramid": "Landmark", "PyramidL": "Backdrop"}


def role_of(name):
    if name in ROLES:
        return ROLES[name]
    for prefix, role in ROLES.items():
        if name.startswith(prefix) and name[len(prefix):] in ("", "L", "R"):
            return role
    return None


def tint(node, colour):
    for c in node.get("components", []):
        if c.get("type") == "MeshRenderer":
            c.pop("material", None)
            c["color"] = colour


def convert(desert, theme, folder, ground, path):
    out = copy.deepcopy(desert)
    out["name"] = out["name"].replace("Desert", theme)
    children = []
    for child in out.get("children", []):
        name = child.get("name", "")
        if name.startswith("Ground"):
            tint(child, ground)
        elif name == "Path":
            tint(child, path)
        elif role_of(name):
            prop = {"template": "resources/%s/%s" % (folder, role_of(name)), "name": name,
                    "position": [child["position"][0], 0, child["position"][2]]}
            if name.endswith("R") and role_of(name) == "Tall":
                prop["rotation"] = [0, 180, 0]
            child = prop
        children.append(child)
    out["children"] = children
    return out


def main():
    for part in ("Start", "Mid", "End"):
        with open(os.path.join(HERE, "Desert%s.json" % part)) as f:
            desert = json.load(f)
        for theme, (folder, ground, path) in THEMES.items():
            seg = convert(desert, theme, folder, ground, path)
            with open(os.path.join(HERE, "%s%s.json" % (theme, part)), "w") as f:
                json.dump(seg, f, indent=1)
                f.write("\n")


if __name__ == "__main__":
    main()
