#!/usr/bin/env python3
"""Writes the six environment themes of the theme showcase (run from this folder; needs only
Python): for each theme folder a ground tile, Ground/<Name>_1.json, and one prop template for
each prop of the showcase layout (scenes/ShowcaseThemes.json places them by these names):

  Landmark   the big piece at the back        Tall      the four tall pieces along the sides
  Bush       three low pieces                 Rock      two small pieces
  Backdrop   two pieces closing the far end   PickUp    two bobbing, spinning pick-ups

Every prop stands on its origin (y = 0 is the ground) and its front faces -z; the layout turns
the tall side pieces to face the middle. The shapes
are the engine's primitives tinted per object (MeshRenderer "color"); a few materials give
textures and glow. The Asia and Desert themes reuse the track's materials and props.
"""
import json
import math
import os

ROOT = os.path.dirname(os.path.abspath(__file__))


def part(name, mesh, pos, scale, color=None, rot=None, material=None, children=None):
    renderer = {"type": "MeshRenderer"}
    if material:
        renderer["material"] = "materials/" + material
    if color:
        renderer["color"] = color
    o = {"name": name, "position": list(pos), "scale": list(scale),
         "components": [{"type": "MeshFilter", "mesh": mesh}, renderer]}
    if rot:
        o["rotation"] = list(rot)
    if children:
        o["children"] = children
    return o


def group(name, children, pos=(0, 0, 0), rot=None, components=None):
    o = {"name": name, "position": list(pos)}
    if rot:
        o["rotation"] = list(rot)
    if components:
        o["components"] = components
    o["children"] = children
    return o


def bobbing(limit_min, limit_max, speed):
    return [{"type": "BasicAnimator", "enabledByDefault": True, "limitMin": limit_min,
             "limitMax": limit_max, "animSpeed": speed, "enabledRotation": True}]


def ground(name, color, material=None, details=()):
    """A 10 x 10 tile, top at y = 0."""
    return group(name, [part("Floor", "plane", (0, 0, 0), (1, 1, 1), color, material=material)]
                 + list(details))


def scatter(name, mesh, points, scale, color, rot=None, material=None):
    return [part("%s%d" % (name, i), mesh, p, scale, color, rot, material)
            for i, p in enumerate(points)]


SCATTER = [(-3.2, 0.02, -2.6), (2.4, 0.02, -3.7), (3.6, 0.02, 2.8), (-1.4, 0.02, 3.3),
           (0.6, 0.02, -0.4)]


# -- Asia: red lacquer, dark wood, cherry blossom, stone ------------------------------------
def asia():
    stones = scatter("Stone", "cylinder", SCATTER, (1.1, 0.03, 0.8), "#9C968C")
    moss = scatter("Moss", "sphere", [(x + 0.9, 0.0, z - 0.7) for x, _, z in SCATTER[:3]],
                   (1.2, 0.15, 0.9), "#4F8A3A")
    tiers = []
    for i, (w, h, y) in enumerate([(3.0, 1.4, 0.7), (2.4, 1.1, 2.75), (1.8, 1.0, 4.5)]):
        tiers.append(part("Tier%d" % i, "cube", (0, y, 0), (w, h, w), material="AsiaRed"))
        tiers.append(part("Roof%d" % i, "cone", (0, y + h / 2 + 0.35, 0),
                          (w + 1.6, 0.8, w + 1.6), material="Roof"))
    tiers.append(part("Spire", "cylinder", (0, 6.3, 0), (0.12, 0.6, 0.12), material="Goal"))
    return {
        "Ground/Asia_1": ground("Asia_1", None, "AsiaGround", stones + moss),
        "Landmark": group("Landmark", tiers),
        "Tall": group("Tall", [
            part("Post", "cylinder", (0, 1.0, 0), (0.22, 1.0, 0.22), material="AsiaWood"),
            part("Light", "cube", (0, 2.25, 0), (0.6, 0.7, 0.6), material="Lantern"),
            part("Cap", "cone", (0, 2.8, 0), (0.95, 0.4, 0.95), material="Roof")]),
        "Bush": group("Bush", [
            part("Trunk", "cylinder", (0, 0.9, 0), (0.3, 0.9, 0.3), material="AsiaWood"),
            part("Crown", "sphere", (0, 2.2, 0), (2.0, 1.5, 2.0), material="Blossom"),
            part("Crown2", "sphere", (0.5, 2.7, 0.2), (1.2, 1.0, 1.2), material="Blossom")]),
        "Rock": group("Rock", [
            part("Big", "sphere", (0, 0.35, 0), (1.3, 0.8, 1.0), "#8C8A86", (0, 30, 0)),
            part("Small", "sphere", (0.8, 0.2, -0.3), (0.6, 0.4, 0.5), "#77756F")]),
        "Backdrop": group("Backdrop", [
            part("PostL", "cylinder", (-1.6, 1.7, 0), (0.35, 1.7, 0.35), material="AsiaRed"),
            part("PostR", "cylinder", (1.6, 1.7, 0), (0.35, 1.7, 0.35), material="AsiaRed"),
            part("Tie", "cube", (0, 2.8, 0), (3.8, 0.25, 0.3), material="AsiaRed"),
            part("Top", "cube", (0, 3.55, 0), (4.8, 0.35, 0.45), "#2A2222"),
            part("Plate", "cube", (0, 3.15, 0), (0.5, 0.6, 0.2), material="Goal")]),
        "PickUp": group("PickUp", [
            part("Coin", "cylinder", (0, 0, 0), (1.0, 0.08, 1.0), rot=(90, 0, 0),
                 material="Goal"),
            part("Hole", "cube", (0, 0, 0), (0.26, 0.26, 0.2), "#5A3A10")],
            components=bobbing(0.6, 1.3, 1.0)),
    }


# -- Forest: pines, a great oak, mossy stone, mushrooms ---------------------------------------
def forest():
    tufts = scatter("Tuft", "cone", SCATTER, (0.5, 0.5, 0.5), "#2F6B2A")
    flowers = scatter("Flower", "sphere", [(x - 0.8, 0.1, z + 0.6) for x, _, z in SCATTER],
                      (0.2, 0.2, 0.2), "#F2E25C")
    leaves = scatter("Leaves", "cylinder", [(x + 1.2, 0.01, z - 1.1) for x, _, z in SCATTER[:4]],
                     (1.4, 0.01, 1.0), "#6E4A22")
    crowns = [part("Crown%d" % i, "sphere", p, s, c) for i, (p, s, c) in enumerate([
        ((0, 4.6, 0), (4.2, 3.2, 4.2), "#2E6B2C"), ((-1.4, 5.4, 0.4), (2.6, 2.2, 2.6), "#3A7D33"),
        ((1.5, 5.2, -0.3), (2.4, 2.0, 2.4), "#27602A"), ((0.2, 6.3, 0), (2.2, 1.8, 2.2), "#4A8C3A")])]
    pine = [part("Trunk", "cylinder", (0, 0.7, 0), (0.32, 0.7, 0.32), "#5B3A1F")]
    for i, (w, y) in enumerate([(2.2, 1.7), (1.7, 2.7), (1.2, 3.6)]):
        pine.append(part("Cone%d" % i, "cone", (0, y, 0), (w, 1.5, w), "#1F5A2E"))
    return {
        "Ground/Forest_1": ground("Forest_1", "#7FB86A", "AsiaGround", tufts + flowers + leaves),
        "Landmark": group("Landmark", [
            part("Trunk", "cylinder", (0, 1.6, 0), (1.1, 1.6, 1.1), "#5B3A1F"),
            part("RootL", "cube", (-0.7, 0.2, 0), (0.9, 0.35, 0.4), "#5B3A1F", (0, 0, 25)),
            part("RootR", "cube", (0.7, 0.2, 0.2), (0.9, 0.35, 0.4), "#5B3A1F", (0, 30, -25)),
            part("Branch", "cube", (-1.0, 3.0, 0), (1.6, 0.3, 0.3), "#5B3A1F", (0, 0, 30))]
            + crowns),
        "Tall": group("Tall", pine),
        "Bush": group("Bush", [
            part("Leaves", "sphere", (0, 0.55, 0), (1.6, 1.1, 1.4), "#3F8A37"),
            part("Leaves2", "sphere", (0.6, 0.4, -0.2), (1.0, 0.8, 1.0), "#4E9A3F"),
            part("Berry0", "sphere", (-0.3, 0.9, -0.6), (0.18, 0.18, 0.18), "#D0283A"),
            part("Berry1", "sphere", (0.4, 0.7, -0.65), (0.18, 0.18, 0.18), "#D0283A"),
            part("Berry2", "sphere", (0.0, 0.5, -0.7), (0.18, 0.18, 0.18), "#D0283A")]),
        "Rock": group("Rock", [
            part("Stone", "sphere", (0, 0.4, 0), (1.4, 0.9, 1.1), "#7D7F7A", (0, 20, 0)),
            part("Moss", "sphere", (0, 0.72, 0), (1.1, 0.35, 0.9), "#4F8A3A", (0, 20, 0)),
            part("Log", "cylinder", (1.1, 0.22, 0.4), (0.42, 0.7, 0.42), "#6B4423", (0, 0, 90))]),
        "Backdrop": group("Backdrop", [
            part("Walls", "cube", (0, 1.0, 0), (3.4, 2.0, 2.6), "#8A5A32"),
            part("RoofL", "cube", (-0.95, 2.45, 0), (2.2, 0.2, 3.0), "#4A2E1A", (0, 0, 35)),
            part("RoofR", "cube", (0.95, 2.45, 0), (2.2, 0.2, 3.0), "#4A2E1A", (0, 0, -35)),
            part("Door", "cube", (0, 0.65, -1.32), (0.7, 1.3, 0.06), "#3A2414"),
            part("Window", "cube", (1.1, 1.2, -1.32), (0.5, 0.5, 0.06), material="Lantern"),
            part("Chimney", "cube", (1.0, 2.9, 0.5), (0.4, 0.8, 0.4), "#6E6A66")]),
        "PickUp": group("PickUp", [
            part("Stem", "cylinder", (0, 0, 0), (0.25, 0.25, 0.25), "#F3EBDD"),
            part("Cap", "sphere", (0, 0.28, 0), (0.75, 0.45, 0.75), "#D3282E"),
            part("Dot0", "sphere", (0.15, 0.45, -0.2), (0.12, 0.08, 0.12), "#FFFFFF"),
            part("Dot1", "sphere", (-0.2, 0.42, -0.12), (0.1, 0.07, 0.1), "#FFFFFF")],
            components=bobbing(0.5, 1.1, 1.0)),
    }


# -- Desert: sand dunes, a step pyramid, palms, cacti, an obelisk ------------------------------
def desert():
    dunes = scatter("Dune", "sphere", SCATTER[:4], (3.0, 0.45, 2.0), "#E4C48A", (0, 25, 0))
    pebbles = scatter("Pebble", "sphere", [(x + 1.3, 0.05, z + 1.1) for x, _, z in SCATTER],
                      (0.3, 0.15, 0.25), "#A5683C")
    steps = [part("Step%d" % i, "cube", (0, 0.45 + 0.9 * i, 0), (5.0 - 0.95 * i, 0.9, 5.0 - 0.95 * i),
                  material="Sandstone") for i in range(5)]
    steps.append(part("Cap", "cube", (0, 4.75, 0), (0.6, 0.5, 0.6), material="Goal"))
    steps.append(part("Door", "cube", (0, 0.55, -2.52), (0.8, 1.1, 0.06), "#5A3A1E"))
    leaves = [part("Leaf%d" % i, "cube", (0, 3.0, 0), (0.35, 0.08, 2.2), rot=(-20, 72 * i, 0),
                   material="Palm") for i in range(5)]
    return {
        "Ground/Desert_1": ground("Desert_1", None, "DesertSand", dunes + pebbles),
        "Landmark": group("Landmark", steps),
        "Tall": group("Tall", [part("Trunk", "cylinder", (0, 1.5, 0), (0.26, 1.5, 0.26),
                                    material="AsiaWood")] + leaves),
        "Bush": group("Bush", [
            part("Stem", "capsule", (0, 1.1, 0), (0.5, 1.1, 0.5), material="Cactus"),
            part("ArmL", "capsule", (-0.45, 1.3, 0), (0.28, 0.4, 0.28), material="Cactus"),
            part("ArmR", "capsule", (0.42, 1.7, 0), (0.26, 0.35, 0.26), material="Cactus")]),
        "Rock": group("Rock", [
            part("Big", "sphere", (0, 0.3, 0), (1.4, 0.8, 1.1), rot=(0, 35, 0), material="Rock"),
            part("Small", "sphere", (0.9, 0.15, -0.2), (0.6, 0.35, 0.5), material="Rock")]),
        "Backdrop": group("Backdrop", [
            part("Shaft", "cube", (0, 1.9, 0), (0.8, 3.8, 0.8), material="Sandstone"),
            part("Tip", "cone", (0, 4.05, 0), (0.9, 0.5, 0.9), material="Goal"),
            part("Base", "cube", (0, 0.15, 0), (1.4, 0.3, 1.4), material="Sandstone")]),
        "PickUp": group("PickUp", [
            part("Gem", "cube", (0, 0, 0), (0.45, 0.45, 0.45), "#2EC4C4", (45, 0, 45)),
            part("Glow", "sphere", (0, 0, 0), (0.8, 0.8, 0.8), material="PickUpGlow")],
            components=bobbing(0.6, 1.3, 1.0)),
    }


# -- Ballroom: black and white marble, gold, burgundy velvet ----------------------------------
def ballroom():
    squares = []
    for i in range(4):
        for j in range(4):
            squares.append(part("Square%d%d" % (i, j), "cube",
                                (-3.75 + 2.5 * i, 0.01, -3.75 + 2.5 * j), (2.5, 0.02, 2.5),
                                "#1E1B22" if (i + j) % 2 else "#F2EEE6"))
    candles = []
    for i in range(6):
        a = math.radians(60 * i)
        x, z = 1.3 * math.cos(a), 1.3 * math.sin(a)
        candles.append(part("Candle%d" % i, "cylinder", (x, 4.35, z), (0.1, 0.2, 0.1), "#FFF6E0"))
        candles.append(part("Flame%d" % i, "sphere", (x, 4.65, z), (0.16, 0.22, 0.16),
                            material="Lantern"))
        candles.append(part("Drop%d" % i, "sphere", (x, 3.8, z), (0.12, 0.25, 0.12),
                            material="PickUpGlow"))
    return {
        "Ground/BallRoom_1": ground("BallRoom_1", "#E8E2D6", None, squares),
        "Landmark": group("Landmark", [
            part("Floor", "cylinder", (0, 0.08, 0), (4.2, 0.08, 4.2), "#6E1A2A"),
            part("Rim", "cylinder", (0, 0.05, 0), (4.5, 0.05, 4.5), material="Goal"),
            part("Chain", "cylinder", (0, 6.5, 0), (0.06, 1.9, 0.06), material="Goal"),
            part("Ring", "cylinder", (0, 4.1, 0), (2.9, 0.08, 2.9), material="Goal"),
            part("Body", "sphere", (0, 4.4, 0), (1.1, 1.4, 1.1), material="Goal")] + candles),
        "Tall": group("Tall", [
            part("Base", "cube", (0, 0.2, 0), (0.9, 0.4, 0.9), material="Goal"),
            part("Shaft", "cylinder", (0, 2.2, 0), (0.55, 1.6, 0.55), "#F4F0EA"),
            part("Capital", "cube", (0, 3.95, 0), (0.95, 0.3, 0.95), material="Goal"),
            part("Vase", "sphere", (0, 4.35, 0), (0.5, 0.5, 0.5), "#6E1A2A")]),
        "Bush": group("Bush", [
            part("Cloth", "cylinder", (0, 0.45, 0), (1.4, 0.45, 1.4), "#FBF8F2"),
            part("Top", "cylinder", (0, 0.92, 0), (1.45, 0.02, 1.45), "#FFFFFF"),
            part("Candle", "cylinder", (0, 1.15, 0), (0.1, 0.22, 0.1), "#FFF6E0"),
            part("Flame", "sphere", (0, 1.45, 0), (0.14, 0.2, 0.14), material="Lantern"),
            part("Glass", "cylinder", (0.4, 1.05, -0.3), (0.14, 0.13, 0.14), material="PickUpGlow")]),
        "Rock": group("Rock", [
            part("Seat", "cube", (0, 0.5, 0), (0.6, 0.12, 0.6), "#8E1F33"),
            part("Back", "cube", (0, 0.95, 0.28), (0.6, 0.8, 0.08), material="Goal"),
            part("Cushion", "cube", (0, 0.95, 0.23), (0.45, 0.6, 0.04), "#8E1F33"),
            part("Leg0", "cube", (-0.25, 0.22, -0.25), (0.06, 0.44, 0.06), material="Goal"),
            part("Leg1", "cube", (0.25, 0.22, -0.25), (0.06, 0.44, 0.06), material="Goal"),
            part("Leg2", "cube", (-0.25, 0.22, 0.25), (0.06, 0.44, 0.06), material="Goal"),
            part("Leg3", "cube", (0.25, 0.22, 0.25), (0.06, 0.44, 0.06), material="Goal")]),
        "Backdrop": group("Backdrop", [
            part("Fold%d" % i, "cylinder", (-1.8 + 0.45 * i, 2.0, 0), (0.5, 2.0, 0.5),
                 "#7A1428" if i % 2 else "#8E1F33") for i in range(9)] + [
            part("Valance", "cube", (0, 4.1, -0.1), (4.4, 0.5, 0.7), material="Goal")]),
        "PickUp": group("PickUp", [
            part("Band", "cylinder", (0, 0, 0), (0.6, 0.15, 0.6), material="Goal")] + [
            part("Point%d" % i, "cone", (0.25 * math.cos(math.radians(72 * i)), 0.25,
                                          0.25 * math.sin(math.radians(72 * i))),
                 (0.18, 0.3, 0.18), material="Goal") for i in range(5)] + [
            part("Jewel", "sphere", (0, 0.02, -0.3), (0.16, 0.16, 0.08), "#D0203A")],
            components=bobbing(0.7, 1.4, 1.0)),
    }


# -- Stadium: a mown pitch with white lines, floodlights, stands, a goal ---------------------
def stadium():
    stripes = [part("Stripe%d" % i, "cube", (-3.75 + 2.5 * i, 0.005, 0), (2.5, 0.01, 10),
                    "#58B048" if i % 2 else "#4A9E3E") for i in range(4)]
    lines = [part("LineX", "cube", (0, 0.02, -4.95), (10, 0.02, 0.1), "#FFFFFF"),
             part("LineZ", "cube", (-4.95, 0.02, 0), (0.1, 0.02, 10), "#FFFFFF"),
             part("Spot", "cylinder", (0, 0.02, 0), (0.3, 0.01, 0.3), "#FFFFFF")]
    crowd = []
    for row in range(3):
        for k in range(7):
            c = ["#E83A3A", "#FFFFFF", "#2A5CD8", "#F5D142"][(row + k) % 4]
            crowd.append(part("Fan%d%d" % (row, k), "sphere",
                              (-2.4 + 0.8 * k, 0.95 + 0.8 * row, -1.0 + 0.8 * row),
                              (0.35, 0.45, 0.35), c))
    return {
        "Ground/Stadium_1": ground("Stadium_1", "#4A9E3E", None, stripes + lines),
        "Landmark": group("Landmark", [
            part("PostL", "cylinder", (-2.5, 1.2, 0), (0.14, 1.2, 0.14), "#FFFFFF"),
            part("PostR", "cylinder", (2.5, 1.2, 0), (0.14, 1.2, 0.14), "#FFFFFF"),
            part("Bar", "cylinder", (0, 2.4, 0), (0.14, 2.57, 0.14), "#FFFFFF", (0, 0, 90)),
            part("Back", "cube", (0, 1.2, 1.2), (5.0, 2.4, 0.04), material="PickUpGlow"),
            part("Roof", "cube", (0, 2.4, 0.6), (5.0, 0.04, 1.2), material="PickUpGlow"),
            part("Ball", "sphere", (1.0, 0.3, -1.8), (0.5, 0.5, 0.5), "#FFFFFF"),
            part("Patch", "sphere", (1.0, 0.34, -1.9), (0.25, 0.25, 0.35), "#1A1A1A")]),
        "Tall": group("Tall", [
            part("Pole", "cylinder", (0, 2.6, 0), (0.25, 2.6, 0.25), "#8C9096"),
            part("Panel", "cube", (0, 5.4, 0), (1.8, 1.1, 0.25), "#4A4E56"),
            part("Lamps", "cube", (0, 5.4, -0.15), (1.6, 0.9, 0.06), material="Lantern")]),
        "Bush": group("Bush", [
            part("Bench", "cube", (0, 0.4, 0), (2.2, 0.15, 0.6), "#2A5CD8"),
            part("Back", "cube", (0, 0.8, 0.3), (2.2, 0.7, 0.1), "#2A5CD8"),
            part("Cover", "cube", (0, 1.5, 0.0), (2.4, 0.06, 1.0), material="PickUpGlow"),
            part("LegL", "cube", (-1.0, 0.2, 0), (0.1, 0.4, 0.5), "#4A4E56"),
            part("LegR", "cube", (1.0, 0.2, 0), (0.1, 0.4, 0.5), "#4A4E56")]),
        "Rock": group("Rock", [
            part("Cone0", "cone", (0, 0.25, 0), (0.45, 0.5, 0.45), "#FF7A1A"),
            part("Cone1", "cone", (0.6, 0.25, 0.3), (0.45, 0.5, 0.45), "#FF7A1A"),
            part("Ball", "sphere", (-0.5, 0.22, -0.2), (0.44, 0.44, 0.44), "#FFFFFF")]),
        "Backdrop": group("Backdrop", [
            part("Tier%d" % r, "cube", (0, 0.4 + 0.4 * r, -1.0 + 0.8 * r), (6.0, 0.8 + 0.8 * r, 0.8),
                 "#9AA0A8") for r in range(3)] + crowd + [
            part("Board", "cube", (0, 0.35, -1.6), (6.0, 0.7, 0.1), "#E83A3A")]),
        "PickUp": group("PickUp", [
            part("Cup", "cylinder", (0, 0.15, 0), (0.45, 0.25, 0.45), material="Goal"),
            part("Stem", "cylinder", (0, -0.2, 0), (0.12, 0.15, 0.12), material="Goal"),
            part("Foot", "cube", (0, -0.38, 0), (0.4, 0.1, 0.4), "#4A3010"),
            part("HandleL", "cube", (-0.3, 0.2, 0), (0.1, 0.3, 0.08), material="Goal"),
            part("HandleR", "cube", (0.3, 0.2, 0), (0.1, 0.3, 0.08), material="Goal")],
            components=bobbing(0.8, 1.4, 1.0)),
    }


# -- Urban ("Unknown" folder): asphalt, kerbs, street lamps, benches, hydrants, buildings ----
def urban():
    details = [part("KerbL", "cube", (-4.25, 0.08, 0), (1.5, 0.16, 10), "#8E8C88"),
               part("KerbR", "cube", (4.25, 0.08, 0), (1.5, 0.16, 10), "#8E8C88")]
    details += [part("Dash%d" % i, "cube", (0, 0.01, -3.75 + 2.5 * i), (0.2, 0.02, 1.3), "#F2C230")
                for i in range(4)]
    details += [part("Crossing%d" % i, "cube", (-2.4 + 0.8 * i, 0.012, 4.2), (0.45, 0.02, 1.2),
                     "#EDEDED") for i in range(7)]
    windows = [part("Window%d%d" % (r, c), "cube", (-1.2 + 0.8 * c, 1.2 + 1.0 * r, -1.52),
                    (0.5, 0.6, 0.05), material="Lantern" if (r * 3 + c) % 4 else None,
                    color=None if (r * 3 + c) % 4 else "#2C3A4E")
               for r in range(7) for c in range(4)]
    shop = [part("ShopWin%d" % c, "cube", (-1.9 + 1.25 * c, 0.9, -1.52), (0.9, 1.1, 0.05),
                 "#9CC8E8") for c in range(4)]
    return {
        "Ground/Unknown_1": ground("Unknown_1", "#4A4C52", None, details),
        "Landmark": group("Landmark", [
            part("Tower", "cube", (0, 4.0, 0), (3.2, 8.0, 3.0), "#5E6E82"),
            part("Top", "cube", (0, 8.3, 0), (2.4, 0.6, 2.2), "#46525F"),
            part("Antenna", "cylinder", (0, 9.4, 0), (0.08, 0.8, 0.08), "#C8CCD0"),
            part("Entrance", "cube", (0, 0.6, -1.52), (1.2, 1.2, 0.06), "#9CC8E8")] + windows),
        "Tall": group("Tall", [
            part("Pole", "cylinder", (0, 1.8, 0), (0.14, 1.8, 0.14), "#2E3238"),
            part("Arm", "cube", (0, 3.55, -0.45), (0.1, 0.1, 0.9), "#2E3238"),
            part("Head", "cube", (0, 3.45, -0.85), (0.3, 0.15, 0.5), "#2E3238"),
            part("Bulb", "cube", (0, 3.36, -0.85), (0.22, 0.05, 0.4), material="Lantern"),
            part("Sign", "cube", (0.1, 2.4, 0), (0.04, 0.6, 0.6), "#2A5CD8")]),
        "Bush": group("Bush", [
            part("Slat0", "cube", (0, 0.45, -0.15), (1.8, 0.06, 0.14), "#8A5A32"),
            part("Slat1", "cube", (0, 0.45, 0.05), (1.8, 0.06, 0.14), "#8A5A32"),
            part("Back0", "cube", (0, 0.7, 0.22), (1.8, 0.14, 0.05), "#8A5A32"),
            part("Back1", "cube", (0, 0.92, 0.22), (1.8, 0.14, 0.05), "#8A5A32"),
            part("LegL", "cube", (-0.8, 0.3, 0), (0.08, 0.6, 0.5), "#1E2024"),
            part("LegR", "cube", (0.8, 0.3, 0), (0.08, 0.6, 0.5), "#1E2024"),
            part("Bin", "cylinder", (1.4, 0.4, 0), (0.45, 0.4, 0.45), "#2F6B3A")]),
        "Rock": group("Rock", [
            part("Body", "cylinder", (0, 0.35, 0), (0.32, 0.35, 0.32), "#D0282E"),
            part("Cap", "sphere", (0, 0.72, 0), (0.34, 0.3, 0.34), "#D0282E"),
            part("NozzleL", "cylinder", (-0.2, 0.45, 0), (0.12, 0.08, 0.12), "#B82226",
                 (0, 0, 90)),
            part("NozzleR", "cylinder", (0.2, 0.45, 0), (0.12, 0.08, 0.12), "#B82226",
                 (0, 0, 90)),
            part("Base", "cylinder", (0, 0.04, 0), (0.45, 0.04, 0.45), "#8E1A1E")]),
        "Backdrop": group("Backdrop", [
            part("Block", "cube", (0, 2.5, 0), (5.0, 5.0, 3.0), "#A0523A"),
            part("Cornice", "cube", (0, 5.1, -0.05), (5.2, 0.3, 3.1), "#6E3A2A"),
            part("Awning", "cube", (0, 1.7, -1.8), (4.8, 0.1, 0.7), "#2F8A5A", (15, 0, 0))]
            + shop + [part("Upper%d" % c, "cube", (-1.9 + 1.25 * c, 3.3, -1.52), (0.7, 0.9, 0.05),
                           material="Lantern") for c in range(4)]),
        "PickUp": group("PickUp", [
            part("Can", "cylinder", (0, 0, 0), (0.32, 0.3, 0.32), "#D0282E"),
            part("Band", "cylinder", (0, 0, 0), (0.33, 0.08, 0.33), "#FFFFFF"),
            part("Lid", "cylinder", (0, 0.31, 0), (0.3, 0.02, 0.3), "#C8CCD0")],
            components=bobbing(0.6, 1.3, 1.0)),
    }


THEMES = {"ThemeAsia": asia, "ThemeForest": forest, "ThemeDesert": desert,
          "ThemeBallRoom": ballroom, "ThemeStadium": stadium, "ThemeUnknown": urban}


def main():
    for folder, make in THEMES.items():
        for name, obj in make().items():
            path = os.path.join(ROOT, folder, name + ".json")
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "w") as f:
                json.dump(obj, f, indent=1)
                f.write("\n")


if __name__ == "__main__":
    main()
