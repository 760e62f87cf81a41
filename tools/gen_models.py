#!/usr/bin/env python3
"""Writes content/models/*.json: the low-poly bull, civilians, car, roof and tree crown that the
scenes name in their mesh renderers. Living things are smooth; cars, roofs and crowns are flat."""
import math, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from meshkit import Mesh, along_y, along_z, along_path  # noqa: E402

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
MODELS = os.path.join(ROOT, "content", "models")


# ---------------------------------------------------------------- the bull
def bull_body():
    # Rump to chest along +Z, with the hump over the shoulders.
    return Mesh().loft(along_z([(-1.0, 0.05, 0.12, 0.14), (-0.93, 0.05, 0.4, 0.48), (-0.75, 0.05, 0.54, 0.6),
                                (-0.4, 0.02, 0.57, 0.6), (0.0, 0.04, 0.6, 0.65), (0.35, 0.14, 0.64, 0.76),
                                (0.7, 0.1, 0.6, 0.7), (0.9, 0.04, 0.44, 0.52), (1.0, 0.0, 0.14, 0.16)]), 14)

def bull_neck():
    return Mesh().loft(along_z([(-0.5, -0.1, 0.3, 0.3), (-0.4, -0.08, 0.5, 0.56), (0.0, 0.05, 0.46, 0.5),
                                (0.4, 0.2, 0.38, 0.42), (0.5, 0.24, 0.2, 0.22)]), 10)

def bull_head():
    # Poll to muzzle; the blunt muzzle end is a flat face.
    return Mesh().loft(along_z([(-0.5, 0.12, 0.2, 0.2), (-0.42, 0.1, 0.4, 0.42), (-0.15, 0.05, 0.44, 0.45),
                                (0.2, -0.06, 0.34, 0.36), (0.5, -0.16, 0.3, 0.28)]), 12, cap_end="flat")

def bull_muzzle():
    # Broad and rounded off at the front, dipping a little: a flat round end reads as a pig's.
    return Mesh().loft(along_z([(-0.5, 0.0, 0.3, 0.3), (-0.2, 0.0, 0.5, 0.44), (0.2, -0.02, 0.5, 0.42),
                                (0.4, -0.05, 0.42, 0.34), (0.5, -0.08, 0.26, 0.2)]), 12)

def bull_horn(side):
    # Out from the poll, then up and forward to a point.
    pts = [(0.0, 0.0, 0.0), (0.35, 0.02, 0.0), (0.62, 0.12, 0.05), (0.8, 0.32, 0.14), (0.88, 0.55, 0.24)]
    pts = [(side * x, y, z) for x, y, z in pts]
    return Mesh().loft(along_path(pts, [0.11, 0.1, 0.08, 0.055, 0.0]), 8, cap_start="flat")

def bull_leg():
    # Top end (hidden in the body) to the hoof, with a knee and a flat sole.
    return Mesh().loft(along_y([(0.5, 0.32, 0.36), (0.42, 0.5, 0.56), (0.15, 0.4, 0.44), (-0.15, 0.26, 0.28),
                                (-0.22, 0.29, 0.31), (-0.36, 0.23, 0.25), (-0.42, 0.3, 0.33), (-0.5, 0.32, 0.35)]),
                       10, cap_end="flat")

def bull_tail():
    return Mesh().loft(along_y([(0.5, 0.12, 0.12), (0.0, 0.09, 0.09), (-0.25, 0.1, 0.1), (-0.35, 0.26, 0.26),
                                (-0.5, 0.05, 0.05)]), 8)


# ---------------------------------------------------------------- civilians
def civ_head():
    return Mesh().loft(along_y([(-0.5, 0.08, 0.08), (-0.42, 0.3, 0.34), (-0.25, 0.42, 0.46), (0.0, 0.5, 0.5),
                                (0.25, 0.47, 0.47), (0.42, 0.32, 0.32), (0.5, 0.06, 0.06)]), 12)

def civ_torso():
    # Hips, waist, chest and shoulders; the neck is the narrow top.
    return Mesh().loft(along_y([(-0.5, 0.38, 0.24), (-0.45, 0.42, 0.26), (-0.2, 0.37, 0.24), (0.15, 0.45, 0.28),
                                (0.36, 0.5, 0.26), (0.46, 0.28, 0.18), (0.5, 0.14, 0.12)]), 12, cap_start="flat")

def civ_arm():
    return Mesh().loft(along_y([(0.5, 0.15, 0.15), (0.42, 0.48, 0.48), (0.0, 0.42, 0.42), (-0.3, 0.34, 0.34),
                                (-0.4, 0.42, 0.38), (-0.5, 0.1, 0.1)]), 8)

def civ_leg():
    m = Mesh().loft(along_y([(0.5, 0.45, 0.42), (0.05, 0.38, 0.38), (-0.3, 0.28, 0.28), (-0.42, 0.27, 0.27)]),
                    8, cap_start="point", cap_end="flat")
    # A shoe pointing forwards (+Z).
    m.box((-0.3, -0.5, -0.3), (0.3, -0.4, 0.6))
    return m

def civ_hair():
    # A cap over the crown of the head, longer at the back.
    return Mesh().loft([((0.0, y, -z), (1.0, 0.0, 0.0), (0.0, 0.0, 1.0), rx, rz)
                        for y, z, rx, rz in [(-0.5, 0.1, 0.5, 0.5), (-0.1, 0.05, 0.52, 0.52), (0.25, 0.0, 0.44, 0.44),
                                             (0.45, 0.0, 0.24, 0.24), (0.5, 0.0, 0.06, 0.06)]], 12, cap_start="flat")

def civ_ponytail():
    return Mesh().loft(along_y([(0.5, 0.2, 0.2), (0.3, 0.45, 0.45), (-0.2, 0.36, 0.36), (-0.5, 0.05, 0.05)]), 8)

def civ_skirt():
    return Mesh().loft(along_y([(0.5, 0.36, 0.3), (0.0, 0.43, 0.37), (-0.5, 0.5, 0.45)]), 14,
                       cap_start="flat", cap_end="flat")


# ---------------------------------------------------------------- town
def car_body():
    # Side profile (z forward, y up): bonnet, a raised rear deck and bevelled ends.
    return Mesh().extrude_x([(-0.5, 0.12), (-0.44, 0.0), (0.44, 0.0), (0.5, 0.14), (0.47, 0.78),
                             (0.3, 0.95), (-0.42, 1.0), (-0.5, 0.8)], -0.5, 0.5)

def car_cabin():
    # A sloping windscreen at the front, a steeper rear window.
    return Mesh().extrude_x([(-0.5, 0.0), (0.5, 0.0), (0.18, 1.0), (-0.36, 1.0)], -0.5, 0.5)

def house_roof():
    # A gable roof with its ridge along X and a thin eave.
    return Mesh().extrude_x([(-0.5, 0.0), (0.5, 0.0), (0.5, 0.08), (0.0, 1.0), (-0.5, 0.08)], -0.5, 0.5)

def tree_crown(seed):
    return Mesh().lumpy_sphere((0, 0, 0), 1.0, 0.12, seed)


MODELS_TO_WRITE = {
    "bull_body": bull_body, "bull_neck": bull_neck, "bull_head": bull_head, "bull_muzzle": bull_muzzle,
    "bull_horn_l": lambda: bull_horn(1), "bull_horn_r": lambda: bull_horn(-1),
    "bull_leg": bull_leg, "bull_tail": bull_tail,
    "civ_head": civ_head, "civ_torso": civ_torso, "civ_arm": civ_arm, "civ_leg": civ_leg, "civ_hair": civ_hair,
    "civ_ponytail": civ_ponytail, "civ_skirt": civ_skirt,
    "car_body": car_body, "car_cabin": car_cabin, "house_roof": house_roof,
    "tree_crown": lambda: tree_crown(7), "tree_crown_b": lambda: tree_crown(23),
}

def main():
    os.makedirs(MODELS, exist_ok=True)
    for name, build in MODELS_TO_WRITE.items():
        tris = build().fit().write(os.path.join(MODELS, name + ".json"))
        print("%-14s %4d triangles" % (name, tris), file=sys.stderr)

if __name__ == "__main__":
    main()
