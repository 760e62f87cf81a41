#!/usr/bin/env python3
"""Writes the promotion lists shipped with the game (content/promo/): for each channel a
descriptor and one icon per listed app, so that a first start without any network already shows
a promoted app. The icons are drawn here, flat shapes on the menu's palette, as 128 × 128 PNGs."""
import json
import math
import os
import struct
import zlib

SIZE = 128
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "promo")
SERVER = "https://promo.hornstorm.example"

def png(pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    head = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")

def blend(dst, col, a):
    return [round(d * (1 - a) + c * a) for d, c in zip(dst, col)]

def cover(d):
    """Coverage of a pixel from a signed distance (negative inside), one pixel of smoothing."""
    return max(0.0, min(1.0, 0.5 - d))

def rounded_box(x, y, cx, cy, hw, hh, r):
    qx, qy = abs(x - cx) - hw + r, abs(y - cy) - hh + r
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r

def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r

def triangle(x, y, a, b, c):
    """Signed distance to a triangle, from the three edges (good enough for an icon)."""
    def edge(p, q):
        ex, ey = q[0] - p[0], q[1] - p[1]
        n = math.hypot(ex, ey)
        return ((x - p[0]) * ey - (y - p[1]) * ex) / n
    return max(edge(a, b), edge(b, c), edge(c, a))

def draw(background, accent, shapes):
    """shapes: list of (distance function of x, y; colour)."""
    rows = []
    for j in range(SIZE):
        row = []
        for i in range(SIZE):
            x, y = i + 0.5, j + 0.5
            px = [0, 0, 0, 0]
            bg = cover(rounded_box(x, y, 64, 64, 62, 62, 26))
            if bg > 0:
                # A soft vertical fade from the accent at the top into the background.
                t = y / SIZE
                base = blend(accent, background, min(1.0, 0.35 + t))
                for fn, col in shapes:
                    a = cover(fn(x, y))
                    if a > 0:
                        base = blend(base, col, a)
                px = base + [round(255 * bg)]
            row.extend(px)
        rows.append(row)
    return png(rows)

GOLD, AMBER, WHITE, DARK = (250, 201, 77), (245, 158, 46), (245, 245, 250), (31, 26, 20)
SLATE, GREEN, RED, NIGHT = (74, 97, 140), (69, 168, 102), (204, 77, 69), (28, 33, 48)

ICONS = {
    # A racing flag: the chequered square on a pole.
    "rally": (NIGHT, RED, [
        (lambda x, y: rounded_box(x, y, 40, 70, 4, 38, 2), WHITE),
        *[(lambda x, y, cx=cx, cy=cy: rounded_box(x, y, cx, cy, 9, 9, 1), WHITE if (k % 2 == 0) else DARK)
          for k, (cx, cy) in enumerate((44 + 18 * (n % 3) + 9, 36 + 18 * (n // 3)) for n in range(6))],
    ]),
    # A goat's head: two curved horns over a round face.
    "goat": (SLATE, GREEN, [
        (lambda x, y: circle(x, y, 64, 74, 28), WHITE),
        (lambda x, y: triangle(x, y, (40, 58), (30, 22), (56, 50)), GOLD),
        (lambda x, y: triangle(x, y, (88, 58), (98, 22), (72, 50)), GOLD),
        (lambda x, y: circle(x, y, 54, 72, 4.5), DARK),
        (lambda x, y: circle(x, y, 74, 72, 4.5), DARK),
    ]),
    # A tractor: a big rear wheel, a small front one and the cab.
    "tractor": (NIGHT, AMBER, [
        (lambda x, y: rounded_box(x, y, 66, 64, 34, 14, 4), RED),
        (lambda x, y: rounded_box(x, y, 48, 42, 14, 14, 3), RED),
        (lambda x, y: circle(x, y, 44, 86, 20), DARK),
        (lambda x, y: circle(x, y, 44, 86, 8), GOLD),
        (lambda x, y: circle(x, y, 92, 92, 12), DARK),
        (lambda x, y: circle(x, y, 92, 92, 4), GOLD),
    ]),
    # A rooster's comb over a running bird.
    "rooster": (SLATE, RED, [
        (lambda x, y: circle(x, y, 62, 76, 26), WHITE),
        (lambda x, y: circle(x, y, 54, 40, 9), RED),
        (lambda x, y: circle(x, y, 66, 36, 10), RED),
        (lambda x, y: circle(x, y, 78, 42, 8), RED),
        (lambda x, y: triangle(x, y, (86, 66), (104, 72), (86, 80)), GOLD),
        (lambda x, y: circle(x, y, 74, 66, 4), DARK),
    ]),
    # A horn: the game's own mark, for the native-advert channel's house advert.
    "horn": (NIGHT, GOLD, [
        (lambda x, y: triangle(x, y, (30, 96), (98, 26), (64, 100)), GOLD),
        (lambda x, y: circle(x, y, 46, 96, 16), AMBER),
    ]),
}

CHANNELS = {
    "more_apps": ("Quillon_SelfCrossPromo.json", "SelfCrossPromo_", [
        ("Hornstorm Rally", "rally", "com.hornstorm.racing"),
        ("Goat Rush", "goat", "com.hornstorm.goatrush"),
        ("Tractor Town", "tractor", "com.hornstorm.tractortown"),
        ("Rooster Run", "rooster", "com.hornstorm.roosterrun"),
    ]),
    "native_ads": ("Quillon_NativeAds.json", "NativeAds_", [
        ("Hornstorm Rally", "rally", "com.hornstorm.racing"),
        ("Goat Rush", "goat", "com.hornstorm.goatrush"),
        ("Rooster Run", "rooster", "com.hornstorm.roosterrun"),
    ]),
}

def main():
    drawn = {name: draw(*design) for name, design in ICONS.items()}
    for folder, (descriptor, prefix, apps) in CHANNELS.items():
        out = os.path.join(ROOT, folder)
        os.makedirs(out, exist_ok=True)
        for old in os.listdir(out):
            os.remove(os.path.join(out, old))
        items = []
        for i, (title, icon, app_id) in enumerate(apps):
            with open(os.path.join(out, "%s%d.png" % (prefix, i)), "wb") as f:
                f.write(drawn[icon])
            items.append({"AppTitle": title, "IconUrl": "%s/icons/%s.png" % (SERVER, icon), "Id": app_id})
        # Version 1: any list the server publishes later is newer.
        with open(os.path.join(out, descriptor), "w") as f:
            json.dump({"Version": 1, "AppsList-Android": items}, f, indent=2)
            f.write("\n")
        print(folder, len(apps), "apps")

if __name__ == "__main__":
    main()
