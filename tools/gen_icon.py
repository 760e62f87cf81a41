#!/usr/bin/env python3
"""Writes the game's desktop icon, content/icons/hornstorm.png (256 x 256): a bull's head with its
horns up, in the menu's amber on a dark tile. Pure Python (zlib only), so the icon rebuilds on any
machine that runs the other generators."""
import math, os, struct, zlib

SIZE = 256
SAMPLES = 4  # per axis: smooth edges without an image library

AMBER = (245, 158, 46)
DARK = (28, 33, 48)
HORN = (250, 238, 210)
EYE = (28, 33, 48)


def rounded_square(x, y, half, radius):
    qx, qy = abs(x) - (half - radius), abs(y) - (half - radius)
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - radius


def ellipse(x, y, cx, cy, rx, ry):
    return ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 - 1


def horn(x, y, side):
    # A quarter ring rising from the brow and curling outwards, thinning towards its tip.
    cx, cy = side * 92, 24
    if y < 24 or side * x > 92:
        return 1
    d = math.hypot(x - cx, y - cy)
    rise = min(1.0, (y - 24) / 72)
    return max(d - 64, (48 + 12 * rise) - d)


def colour_at(x, y):
    # x, y in pixels from the centre, y up
    if rounded_square(x, y, 120, 40) > 0:
        return None
    c = DARK
    if horn(x, y, -1) < 0 or horn(x, y, 1) < 0:
        c = HORN
    if ellipse(x, y, 0, -18, 58, 66) < 0:
        c = AMBER
    if ellipse(x, y, 0, -70, 38, 26) < 0:
        c = (220, 128, 40)  # muzzle
    for side in (-1, 1):
        if ellipse(x, y, side * 14, -74, 6, 8) < 0:
            c = EYE  # nostrils
        if ellipse(x, y, side * 26, -2, 9, 11) < 0:
            c = EYE
        if ellipse(x, y, side * 66, 4, 22, 11) < 0:
            c = AMBER  # ears
    return c


def render():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])
        for px in range(SIZE):
            acc = [0, 0, 0, 0]
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    x = px + (sx + 0.5) / SAMPLES - SIZE / 2
                    y = SIZE / 2 - (py + (sy + 0.5) / SAMPLES)
                    c = colour_at(x, y)
                    if c:
                        acc[0] += c[0]; acc[1] += c[1]; acc[2] += c[2]; acc[3] += 255
            n = SAMPLES * SAMPLES
            a = acc[3] // n
            if a:
                cov = acc[3] / 255
                row += bytes([int(acc[0] / cov), int(acc[1] / cov), int(acc[2] / cov), a])
            else:
                row += bytes(4)
        rows.append(bytes(row))
    return b"".join(rows)


def png(raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


if __name__ == "__main__":
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "icons", "hornstorm.png")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    with open(out, "wb") as f:
        f.write(png(render()))
    print(out)
