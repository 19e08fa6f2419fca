#!/usr/bin/env python3
"""Makes the game's small stylised textures (run from this folder; needs only Python).

hero_white / hero_blue: the hero's body texture for the Asia and the Desert theme (a capsule's
texture coordinates: u around the body, v from the feet up), a base colour with a belt, a
collar and soft vertical folds. grass / sand: ground tiles that repeat, two tones and a little
grain so a long track does not look flat.
"""
import random
import struct
import zlib


def write_png(name, width, height, pixel):
    rows = b""
    for y in range(height):
        row = bytearray([0])
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((max(0, min(255, int(r))), max(0, min(255, int(g))), max(0, min(255, int(b))), 255))
        rows += bytes(row)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(name + ".png", "wb") as f:
        f.write(png)


def hero(name, base, trim, belt):
    size = 128

    def pixel(x, y):
        v = 1.0 - (y + 0.5) / size  # image rows run from the top; v from the bottom
        u = (x + 0.5) / size
        fold = 1.0 - 0.06 * (0.5 + 0.5 * __import__("math").cos(u * 6.2832 * 8))
        c = [base[i] * fold for i in range(3)]
        if 0.40 < v < 0.50:
            c = list(belt)
            if abs(u - 0.25) < 0.03 and 0.42 < v < 0.48:  # the buckle, at the front
                c = list(trim)
        elif 0.74 < v < 0.79 or v < 0.06:
            c = list(trim)
        return c

    write_png(name, size, size, pixel)


def ground(name, light, dark, seed):
    rnd = random.Random(seed)
    size = 64
    grain = [[rnd.uniform(-1, 1) for _ in range(size)] for _ in range(size)]

    def pixel(x, y):
        c = light if ((x // 32) + (y // 32)) % 2 == 0 else dark
        k = 1.0 + 0.05 * grain[y][x]
        return [c[i] * k for i in range(3)]

    write_png(name, size, size, pixel)


if __name__ == "__main__":
    hero("hero_white", (242, 242, 246), (120, 170, 230), (90, 96, 120))
    hero("hero_blue", (60, 120, 235), (250, 205, 60), (40, 50, 90))
    ground("grass", (150, 210, 110), (138, 198, 100), 1)
    ground("sand", (238, 208, 150), (228, 196, 138), 2)
