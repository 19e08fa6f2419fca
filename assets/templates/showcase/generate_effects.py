#!/usr/bin/env python3
"""Writes the eight effects of the effect showcase (run from this folder; needs only Python),
one template each, in the order of the showcase's labels:

  Butterfly     "EFFECT FOR BUTTERFLY"  fluttering petals and glitter
  EggExplode    "EGG EXPLODE"           a flash, shell bits and yolk that bounce on the floor
  PickUpEffect  "PICK UP EFFECT"        a ring of rising sparkles and a flat shock ring
  Hit           "HIT"                   a white flash and streaking sparks
  Smoke1        "SMOKE - 1"             a thin grey plume
  Smoke2        "SMOKE - 2"             a thick dark plume with embers
  TruckSmoke    "TRUCK SMOKE"           puffs from an exhaust pipe, blown sideways
  WallCrush     "WALL CRUSH"            brick chunks that bounce on the floor, and dust

Each template's top object stands on the floor (the showcase puts it at its own origin); the
systems sit on children. The showcase loops every system and gives the colliding ones its
floor as their collision plane.
"""
import json
import os

ROOT = os.path.dirname(os.path.abspath(__file__))
UP = [-90, 0, 0]  # a system's cone points along +z; this turns it upward
AT_CENTRE = {"enabled": False}  # single flashes and rings start on the system itself


def fade(*keys):
    return {"enabled": True, "gradient": [{"time": t, "color": c} for t, c in keys]}


def size_curve(*keys):
    return {"enabled": True, "curve": [{"time": t, "value": v} for t, v in keys]}


def system(name, pos, settings, renderer=None, rot=None, children=None):
    ps = {"type": "ParticleSystem", "looping": True}
    ps.update(settings)
    comps = [ps]
    if renderer:
        r = {"type": "ParticleSystemRenderer"}
        r.update(renderer)
        comps.append(r)
    o = {"name": name, "position": pos, "components": comps}
    if rot:
        o["rotation"] = rot
    if children:
        o["children"] = children
    return o


def bursts(*pairs):
    return {"rateOverTime": 0, "bursts": [{"time": t, "count": n} for t, n in pairs]}


def bouncing(bounce, dampen):
    return {"enabled": True, "bounce": bounce, "dampen": dampen, "radiusScale": 0.5}


EFFECTS = {
    "Butterfly": [
        system("Petals", [0, 1.3, 0], {
            "duration": 2, "startLifetime": 2.2, "startLifetimeMax": 3.2, "startSpeed": 0.3,
            "startSpeedMax": 0.9, "startSize": 0.22, "startSizeMax": 0.38,
            "startRotationMax": 360, "rotationSpeed": 240, "startColor": "#FF7AD0",
            "gravityModifier": -0.04, "simulationSpace": "World",
            "emission": {"rateOverTime": 14},
            "shape": {"shapeType": "Sphere", "radius": 0.9},
            "colorOverLifetime": fade((0, [1, 1, 1, 0]), (0.15, [1, 0.9, 0.6, 1]),
                                      (0.7, [1, 0.6, 1, 1]), (1, [0.6, 0.5, 1, 0]))},
            {"texture": "generated/circle"}),
        system("Glitter", [0, 1.3, 0], {
            "duration": 2, "startLifetime": 0.8, "startLifetimeMax": 1.4, "startSpeed": 0.2,
            "startSpeedMax": 0.6, "startSize": 0.06, "startSizeMax": 0.12,
            "startColor": "#FFF2A0", "gravityModifier": -0.1,
            "emission": {"rateOverTime": 30},
            "shape": {"shapeType": "Sphere", "radius": 1.1},
            "colorOverLifetime": fade((0, [1, 1, 1, 1]), (1, [1, 1, 1, 0]))},
            {"additive": True}),
    ],
    "EggExplode": [
        system("Flash", [0, 0.6, 0], {
            "duration": 1.8, "startLifetime": 0.25, "startSpeed": 0, "startSize": 2.2,
            "startColor": "#FFF4C0", "emission": bursts((0, 1)), "shape": AT_CENTRE,
            "sizeOverLifetime": size_curve((0, 0.4), (1, 1.2)),
            "colorOverLifetime": fade((0, [1, 1, 1, 1]), (1, [1, 1, 1, 0]))},
            {"additive": True}),
        system("Shell", [0, 0.6, 0], {
            "duration": 1.8, "startLifetime": 1.6, "startLifetimeMax": 1.8, "startSpeed": 3,
            "startSpeedMax": 5.5, "startSize": 0.12, "startSizeMax": 0.24,
            "startRotationMax": 360, "rotationSpeed": 360, "startColor": "#F7F1E1",
            "gravityModifier": 1, "simulationSpace": "World", "emission": bursts((0, 36)),
            "shape": {"shapeType": "Hemisphere", "radius": 0.25},
            "collision": bouncing(0.5, 0.25)},
            {"texture": "generated/white"}, rot=UP),
        system("Yolk", [0, 0.6, 0], {
            "duration": 1.8, "startLifetime": 1.4, "startLifetimeMax": 1.7, "startSpeed": 2,
            "startSpeedMax": 4, "startSize": 0.14, "startSizeMax": 0.26,
            "startColor": "#FFC21A", "gravityModifier": 1, "simulationSpace": "World",
            "emission": bursts((0, 18)), "shape": {"shapeType": "Hemisphere", "radius": 0.2},
            "collision": bouncing(0.2, 0.6)},
            {"texture": "generated/circle"}, rot=UP),
    ],
    "PickUpEffect": [
        system("Sparkles", [0, 0.1, 0], {
            "duration": 1.2, "startLifetime": 0.8, "startLifetimeMax": 1.2, "startSpeed": 1.6,
            "startSpeedMax": 2.8, "startSize": 0.12, "startSizeMax": 0.26,
            "startColor": "#9CFF6A", "gravityModifier": -0.2,
            "emission": bursts((0, 36), (0.25, 18)),
            "shape": {"shapeType": "Cone", "angle": 5, "radius": 0.7, "radiusThickness": 0},
            "colorOverLifetime": fade((0, [1, 1, 1, 1]), (0.6, [1, 1, 0.5, 1]),
                                      (1, [1, 0.9, 0.3, 0]))},
            {"additive": True}, rot=UP),
        system("Ring", [0, 0.05, 0], {
            "duration": 1.2, "startLifetime": 0.6, "startSpeed": 0, "startSize": 0.6,
            "startColor": "#C8FF8A", "emission": bursts((0, 1)), "shape": AT_CENTRE,
            "sizeOverLifetime": size_curve((0, 0.5), (1, 4.5)),
            "colorOverLifetime": fade((0, [1, 1, 1, 1]), (1, [1, 1, 1, 0]))},
            {"texture": "generated/ring", "additive": True, "renderMode": "Horizontal"}),
    ],
    "Hit": [
        system("Flash", [0, 1, 0], {
            "duration": 0.9, "startLifetime": 0.14, "startSpeed": 0, "startSize": 1.6,
            "startColor": "#FFFFFF", "emission": bursts((0, 1)), "shape": AT_CENTRE,
            "colorOverLifetime": fade((0, [1, 1, 1, 1]), (1, [1, 0.7, 0.3, 0]))},
            {"additive": True}),
        system("Sparks", [0, 1, 0], {
            "duration": 0.9, "startLifetime": 0.25, "startLifetimeMax": 0.45, "startSpeed": 5,
            "startSpeedMax": 9, "startSize": 0.08, "startSizeMax": 0.14,
            "startColor": "#FFB347", "emission": bursts((0, 26)),
            "shape": {"shapeType": "Sphere", "radius": 0.1},
            "colorOverLifetime": fade((0, [1, 1, 1, 1]), (1, [1, 0.4, 0.1, 0]))},
            {"additive": True, "renderMode": "Stretched", "speedScale": 0.06}),
    ],
    "Smoke1": [
        system("Plume", [0, 0.1, 0], {
            "duration": 3, "startLifetime": 2.5, "startLifetimeMax": 3.5, "startSpeed": 0.8,
            "startSpeedMax": 1.2, "startSize": 0.5, "startSizeMax": 0.8, "startRotationMax": 360,
            "rotationSpeed": 25, "startColor": "#B8B8B8", "gravityModifier": -0.03,
            "simulationSpace": "World", "emission": {"rateOverTime": 14},
            "shape": {"shapeType": "Cone", "angle": 12, "radius": 0.3},
            "sizeOverLifetime": size_curve((0, 0.6), (1, 2.6)),
            "colorOverLifetime": fade((0, [1, 1, 1, 0]), (0.15, [1, 1, 1, 0.8]),
                                      (1, [1, 1, 1, 0]))},
            rot=UP),
    ],
    "Smoke2": [
        system("Plume", [0, 0.1, 0], {
            "duration": 3, "startLifetime": 3, "startLifetimeMax": 4, "startSpeed": 0.9,
            "startSpeedMax": 1.3, "startSize": 0.6, "startSizeMax": 1.0, "startRotationMax": 360,
            "rotationSpeed": 40, "startColor": "#4A433E", "gravityModifier": -0.05,
            "simulationSpace": "World", "emission": {"rateOverTime": 22},
            "shape": {"shapeType": "Cone", "angle": 12, "radius": 0.4},
            "sizeOverLifetime": size_curve((0, 0.5), (1, 2.4)),
            "colorOverLifetime": fade((0, [1, 0.8, 0.6, 0]), (0.1, [1, 1, 1, 0.9]),
                                      (1, [0.7, 0.7, 0.7, 0]))},
            rot=UP),
        system("Embers", [0, 0.2, 0], {
            "duration": 3, "startLifetime": 1, "startLifetimeMax": 1.8, "startSpeed": 1.5,
            "startSpeedMax": 2.5, "startSize": 0.05, "startSizeMax": 0.1,
            "startColor": "#FF8A2A", "gravityModifier": -0.1,
            "emission": {"rateOverTime": 18},
            "shape": {"shapeType": "Cone", "angle": 12, "radius": 0.35},
            "colorOverLifetime": fade((0, [1, 1, 1, 1]), (1, [1, 0.3, 0, 0]))},
            {"additive": True}, rot=UP),
    ],
    "TruckSmoke": [
        {"name": "Pipe", "position": [-1.2, 0.45, 0], "rotation": [0, 0, 90],
         "scale": [0.16, 0.35, 0.16],
         "components": [{"type": "MeshFilter", "mesh": "cylinder"},
                        {"type": "MeshRenderer", "color": "#3A3C40"}]},
        system("Exhaust", [-0.85, 0.45, 0], {
            "duration": 1, "startLifetime": 1.4, "startLifetimeMax": 2, "startSpeed": 2.2,
            "startSpeedMax": 3.2, "startSize": 0.18, "startSizeMax": 0.3, "startRotationMax": 360,
            "rotationSpeed": 60, "startColor": "#55524E", "gravityModifier": -0.08,
            "simulationSpace": "World", "emission": {"rateOverTime": 16,
                                                     "bursts": [{"time": 0, "count": 6},
                                                                {"time": 0.5, "count": 4}]},
            "shape": {"shapeType": "Cone", "angle": 10, "radius": 0.06},
            "sizeOverLifetime": size_curve((0, 0.5), (1, 5)),
            "colorOverLifetime": fade((0, [1, 1, 1, 0.9]), (1, [1, 1, 1, 0]))},
            rot=[0, 90, 0]),
    ],
    "WallCrush": [
        system("Debris", [0, 1.2, 0], {
            "duration": 2.2, "startLifetime": 2, "startLifetimeMax": 2.2, "startSpeed": 3,
            "startSpeedMax": 6, "startSize": 0.16, "startSizeMax": 0.34, "startRotationMax": 360,
            "rotationSpeed": 200, "startColor": "#A24E32", "gravityModifier": 1.2,
            "simulationSpace": "World", "emission": bursts((0, 34)),
            "shape": {"shapeType": "Box", "boxSize": [1.6, 1.2, 0.3]},
            "collision": bouncing(0.35, 0.45)},
            # Up and away from the camera: the chunks land on the floor in view.
            {"texture": "generated/white"}, rot=[-50, 0, 0]),
        system("Dust", [0, 0.8, 0], {
            "duration": 2.2, "startLifetime": 1.4, "startLifetimeMax": 2, "startSpeed": 0.6,
            "startSpeedMax": 1.4, "startSize": 0.6, "startSizeMax": 1, "startColor": "#C8B8A0",
            "gravityModifier": -0.02, "emission": bursts((0, 16)),
            "shape": {"shapeType": "Box", "boxSize": [1.6, 1.2, 0.3]},
            "sizeOverLifetime": size_curve((0, 0.6), (1, 2.4)),
            "colorOverLifetime": fade((0, [1, 1, 1, 0.8]), (1, [1, 1, 1, 0]))},
            rot=UP),
    ],
}


def main():
    for name, children in EFFECTS.items():
        with open(os.path.join(ROOT, name + ".json"), "w") as f:
            json.dump({"name": name, "children": children}, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
