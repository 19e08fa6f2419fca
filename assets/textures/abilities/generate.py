#!/usr/bin/env python3
"""Draws the ability icons and the HUD slot pictures (run from this folder; needs only Python).

Each icon is vector art: a few shapes given as signed distance functions, filled with flat
colours and a soft outline, sampled 4 x 4 times per pixel so the edges are smooth. One coloured
disc per icon tells the kind apart at a glance (warm colours: active abilities; cool: passive;
chain lightning is magenta beside the lightning strike's amber so the two never look alike); an
evolution shows its weapon's picture grown, inside a golden rim.
"""
import math
import struct
import zlib

SIZE = 128
SS = 4  # samples per pixel along each axis


def write_png(name, pixels):
    rows = b""
    for y in range(SIZE):
        row = bytearray([0])
        for x in range(SIZE):
            r, g, b, a = pixels[y * SIZE + x]
            row += bytes((clamp8(r), clamp8(g), clamp8(b), clamp8(a)))
        rows += bytes(row)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(name + ".png", "wb") as f:
        f.write(png)


def clamp8(v):
    return max(0, min(255, int(round(v * 255))))


# -- shapes: distance from (x, y) in [-1, 1] (y up), negative inside -------------------------
def circle(cx, cy, r):
    return lambda x, y: math.hypot(x - cx, y - cy) - r


def ring(cx, cy, r, w):
    return lambda x, y: abs(math.hypot(x - cx, y - cy) - r) - w


def box(cx, cy, hx, hy, round_=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - hx + round_, abs(y - cy) - hy + round_
        return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - round_
    return d


def polygon(points):
    def d(x, y):
        best, inside = 1e9, False
        n = len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    return d


def segment(ax, ay, bx, by, w):
    def d(x, y):
        ex, ey = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * ex + (y - ay) * ey) / (ex * ex + ey * ey)))
        return math.hypot(x - ax - ex * t, y - ay - ey * t) - w
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def cut(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def render(layers):
    """layers: (shape, rgb, outline rgb or None) from back to front."""
    px = []
    for j in range(SIZE):
        for i in range(SIZE):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(SS):
                for si in range(SS):
                    x = ((i + (si + 0.5) / SS) / SIZE) * 2 - 1
                    y = 1 - ((j + (sj + 0.5) / SS) / SIZE) * 2
                    col, alpha = [0.0, 0.0, 0.0], 0.0
                    for shape, rgb, outline in layers:
                        d = shape(x, y)
                        if outline is not None and d < 0.045:
                            col, alpha = list(outline), 1.0
                        if d < 0.0:
                            col, alpha = list(rgb), 1.0
                    for k in range(3):
                        acc[k] += col[k] * alpha
                    acc[3] += alpha
            n = SS * SS
            a = acc[3] / n
            px.append((acc[0] / max(acc[3], 1e-9), acc[1] / max(acc[3], 1e-9), acc[2] / max(acc[3], 1e-9), a))
    return px


def hexrgb(h):
    return tuple(int(h[i:i + 2], 16) / 255 for i in (0, 2, 4))


INK = hexrgb("1B1F2A")
WHITE = hexrgb("FFFFFF")


def disc(colour):
    return (circle(0, 0, 0.9), hexrgb(colour), INK)


def bolt(dx=0.0, dy=0.0, s=1.0):
    pts = [(-0.05, 0.75), (0.35, 0.75), (0.08, 0.12), (0.38, 0.12), (-0.25, -0.8), (-0.02, -0.12), (-0.32, -0.12)]
    return polygon([(dx + x * s, dy + y * s) for x, y in pts])


def zigzag(points, w):
    """A jagged bolt through the points: each leg bends twice, sideways, on its way."""
    legs = []
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        nx, ny = -(by - ay) * 0.18, (bx - ax) * 0.18
        p1 = (ax + (bx - ax) / 3 + nx, ay + (by - ay) / 3 + ny)
        p2 = (ax + 2 * (bx - ax) / 3 - nx, ay + 2 * (by - ay) / 3 - ny)
        legs += [segment(ax, ay, *p1, w), segment(*p1, *p2, w), segment(*p2, bx, by, w)]
    return union(*legs)


GOLD = hexrgb("FFD84A")


def evolved(colour):
    """The evolutions' look: their weapon's disc inside a golden rim with four points."""
    spikes = polygon([(math.cos(a) * (0.98 if k % 2 == 0 else 0.8), math.sin(a) * (0.98 if k % 2 == 0 else 0.8))
                      for k, a in enumerate(math.pi / 4 + i * math.pi / 4 for i in range(8))])
    return [(spikes, GOLD, INK), (circle(0, 0, 0.78), hexrgb(colour), INK)]


def star(cx, cy, r_out, r_in, points):
    return polygon([(cx + math.cos(a) * (r_out if k % 2 == 0 else r_in), cy + math.sin(a) * (r_out if k % 2 == 0 else r_in))
                    for k, a in enumerate(math.pi / 2 + i * math.pi / points for i in range(2 * points))])


ICONS = {
    # active abilities
    "fireball": [disc("E8552A"),
                 (polygon([(0.0, 0.75), (0.42, 0.05), (0.36, -0.38), (0.0, -0.6), (-0.36, -0.38), (-0.42, 0.05), (-0.12, 0.3)]), hexrgb("FFB22E"), INK),
                 (circle(0.0, -0.25, 0.24), hexrgb("FFF1A8"), None)],
    "singleshot": [disc("D9822B"),
                   (polygon([(0.7, 0.0), (0.2, 0.3), (0.2, 0.1), (-0.65, 0.1), (-0.65, -0.1), (0.2, -0.1), (0.2, -0.3)]), WHITE, INK)],
    "chainlightning": [disc("B8338F"),
                       (union(zigzag([(-0.6, 0.42), (0.0, -0.05), (0.55, 0.4)], 0.07),
                              zigzag([(0.0, -0.05), (-0.1, -0.62)], 0.07)), hexrgb("BFF0FF"), INK),
                       (union(circle(-0.6, 0.42, 0.15), circle(0.0, -0.05, 0.15), circle(0.55, 0.4, 0.15),
                              circle(-0.1, -0.62, 0.15)), hexrgb("FFFFFF"), INK)],
    "gravityball": [disc("8A3FC7"),
                    (ring(0, 0, 0.55, 0.06), hexrgb("D9B8FF"), None),
                    (circle(0, 0, 0.32), hexrgb("2A0E45"), hexrgb("E8D5FF"))],
    "lightning": [disc("E3A21A"),
                  (union(circle(-0.2, 0.52, 0.22), circle(0.12, 0.58, 0.26), circle(0.36, 0.45, 0.18), box(0.08, 0.38, 0.42, 0.12, 0.1)), hexrgb("EEF2F8"), INK),
                  (bolt(0.05, -0.2, 0.6), hexrgb("FFF3A0"), INK)],
    "nova": [disc("E0572F"),
             (polygon([(math.cos(a) * (0.78 if k % 2 == 0 else 0.38), math.sin(a) * (0.78 if k % 2 == 0 else 0.38))
                       for k, a in enumerate(math.pi / 2 + i * math.pi / 8 for i in range(16))]), hexrgb("FFE27A"), INK),
             (circle(0, 0, 0.22), WHITE, None)],
    "tornado": [disc("7F8C99"),
                (union(*[box(0.08 * k - 0.1, 0.5 - 0.3 * k, 0.48 - 0.1 * k, 0.07, 0.07) for k in range(4)]), WHITE, INK)],
    # evolutions: the weapon's picture grown, in a golden rim
    "inferno": evolved("B8321A") + [
        (polygon([(0.0, 0.68), (0.36, 0.1), (0.3, -0.3), (0.0, -0.5), (-0.3, -0.3), (-0.36, 0.1), (-0.1, 0.3)]), hexrgb("FFB22E"), INK),
        (polygon([(-0.42, 0.3), (-0.24, -0.05), (-0.5, -0.3), (-0.62, -0.02)]), hexrgb("FF7A2E"), INK),
        (polygon([(0.42, 0.3), (0.62, -0.02), (0.5, -0.3), (0.24, -0.05)]), hexrgb("FF7A2E"), INK),
        (circle(0.0, -0.2, 0.2), hexrgb("FFF1A8"), None)],
    "bulletstorm": evolved("B8641A") + [
        (union(*[polygon([(0.6, y), (0.22, y + 0.14), (0.22, y + 0.05), (-0.55, y + 0.05), (-0.55, y - 0.05), (0.22, y - 0.05), (0.22, y - 0.14)])
                 for y in (0.36, 0.0, -0.36)]), WHITE, INK)],
    "stormweb": evolved("8E1F6C") + [
        (union(zigzag([(-0.5, 0.4), (0.5, 0.4), (0.0, -0.5), (-0.5, 0.4)], 0.055)), hexrgb("BFF0FF"), INK),
        (union(circle(-0.5, 0.4, 0.13), circle(0.5, 0.4, 0.13), circle(0.0, -0.5, 0.13), circle(0.0, 0.1, 0.13)), WHITE, INK)],
    "blackhole": evolved("4A1C78") + [
        (ring(0, 0, 0.56, 0.05), hexrgb("D9B8FF"), None),
        (ring(0, 0, 0.42, 0.05), hexrgb("B68CF0"), None),
        (circle(0, 0, 0.28), hexrgb("07020E"), hexrgb("FFD84A"))],
    "thunderstorm": evolved("A8700E") + [
        (union(circle(-0.22, 0.44, 0.2), circle(0.1, 0.5, 0.24), circle(0.34, 0.38, 0.16), box(0.06, 0.32, 0.42, 0.11, 0.1)), hexrgb("AEB6C4"), INK),
        (union(bolt(-0.3, -0.25, 0.42), bolt(0.08, -0.3, 0.48), bolt(0.42, -0.25, 0.42)), hexrgb("FFF3A0"), INK)],
    "supernova": evolved("2A6FB8") + [
        (star(0, 0, 0.72, 0.3, 12), hexrgb("CFF4FF"), INK),
        (star(0, 0, 0.4, 0.2, 6), WHITE, None)],
    # passive abilities
    "armor": [disc("2E6FB5"),
              (polygon([(-0.5, 0.55), (0.5, 0.55), (0.46, -0.1), (0.0, -0.68), (-0.46, -0.1)]), hexrgb("C9D6E8"), INK),
              (box(0, 0.05, 0.06, 0.3), hexrgb("2E6FB5"), None)],
    "cooldown": [disc("1E8FA6"),
                 (circle(0, 0, 0.58), WHITE, INK),
                 (union(segment(0, 0, 0, 0.4, 0.06), segment(0, 0, 0.3, -0.15, 0.06)), INK, None)],
    "projectilecount": [disc("3A7DD1"),
                        (union(*[polygon([(0.65, y), (0.3, y + 0.18), (0.3, y + 0.06), (-0.6, y + 0.06), (-0.6, y - 0.06), (0.3, y - 0.06), (0.3, y - 0.18)])
                                 for y in (0.4, 0.0, -0.4)]), WHITE, INK)],
    "energyshield": [disc("2A9BD8"),
                     (polygon([(math.cos(math.pi / 6 + i * math.pi / 3) * 0.66, math.sin(math.pi / 6 + i * math.pi / 3) * 0.66) for i in range(6)]), hexrgb("A8E6FF"), INK),
                     (polygon([(math.cos(math.pi / 6 + i * math.pi / 3) * 0.36, math.sin(math.pi / 6 + i * math.pi / 3) * 0.36) for i in range(6)]), hexrgb("E8F9FF"), None)],
    "hpregen": [disc("2F9E5B"),
                (union(circle(-0.24, 0.18, 0.3), circle(0.24, 0.18, 0.3), polygon([(-0.52, 0.06), (0.52, 0.06), (0.0, -0.6)])), hexrgb("FF5C6E"), INK),
                (union(box(0, 0.02, 0.2, 0.06), box(0, 0.02, 0.06, 0.2)), WHITE, None)],
    # the HUD slot's locked look
    "slot_locked": [(circle(0, 0, 0.9), hexrgb("2B3140"), hexrgb("5A6478")),
                    (cut(box(0, 0.18, 0.24, 0.3, 0.24), box(0, 0.12, 0.12, 0.2, 0.12)), hexrgb("8C97AD"), None),
                    (box(0, -0.22, 0.34, 0.26, 0.06), hexrgb("8C97AD"), None)],
}

if __name__ == "__main__":
    for name, layers in ICONS.items():
        write_png(name, render(layers))
        print("wrote", name + ".png")
