"""The bull's and the civilians' visual bodies, shared by the gameplay templates and the menu's
showroom. Each returns the object called "Model": visual only (no colliders), with the parts the
animator moves named in BULL_MOTION and CIVILIAN_MOTION."""
from scenekit import BOX, SPHERE, obj, shade, shaped, vis

# The three bulls: index, hide, dark parts, horns, build (width, height, length), speed, turn rate.
BULLS = [(0, (0.47, 0.28, 0.16), (0.24, 0.14, 0.08), (0.96, 0.93, 0.8), (1.6, 2.0, 3.0), 20, 100),
         (1, (0.14, 0.14, 0.16), (0.06, 0.06, 0.07), (0.98, 0.85, 0.5), (1.9, 2.3, 3.5), 22, 95),
         (2, (0.88, 0.84, 0.78), (0.5, 0.38, 0.28), (0.35, 0.3, 0.25), (1.4, 1.8, 2.7), 24, 120)]
# (The pale bull's dark parts are a tan: shins half-way to red read as a pig's pink.)

# A bull's muzzle is dark and broad, its nostrils set wide: a pink disc reads as a pig's.
MUZZLE = (0.3, 0.25, 0.24)
NOSTRIL = (0.08, 0.06, 0.06)
EYE = (0.05, 0.05, 0.05)

# Paths from the object that holds the model.
BULL_MOTION = {"limbs": ["./Model/Leg0", "./Model/Leg1", "./Model/Leg3", "./Model/Leg2"],
               "head": "./Model/HeadPivot", "body": "./Model/Body"}

def bull_model(hide, dark, horn, size):
    w, h, l = size
    head = obj("HeadPivot", pos=(0, 0.84 * h, l / 2 + 0.05), kids=[
        shaped("Skull", "bull_head", hide, (0, -0.06 * h, 0.36), (0.62 * w, 0.5 * h, 0.9)),
        shaped("Muzzle", "bull_muzzle", MUZZLE, (0, -0.17 * h, 0.72), (0.44 * w, 0.22 * h, 0.32)),
        vis("NostrilL", SPHERE, NOSTRIL, (0.09 * w, -0.18 * h, 0.85), (0.08, 0.05, 0.05)),
        vis("NostrilR", SPHERE, NOSTRIL, (-0.09 * w, -0.18 * h, 0.85), (0.08, 0.05, 0.05)),
        shaped("HornL", "bull_horn_l", horn, (0.22 * w + 0.3, 0.2 * h, 0.16), (0.62, 0.42, 0.28)),
        shaped("HornR", "bull_horn_r", horn, (-0.22 * w - 0.3, 0.2 * h, 0.16), (0.62, 0.42, 0.28)),
        # Set into the skull's side, where it is widest at eye height, so neither eye stands off it.
        vis("EyeL", SPHERE, EYE, (0.19 * w, -0.02 * h, 0.5), (0.1, 0.1, 0.08)),
        vis("EyeR", SPHERE, EYE, (-0.19 * w, -0.02 * h, 0.5), (0.1, 0.1, 0.08))])
    kids = [shaped("Body", "bull_body", hide, (0, 0.66 * h, 0), (w, 0.7 * h, l)),
            shaped("Neck", "bull_neck", shade(hide, 0.95), (0, 0.8 * h, l / 2 - 0.15), (0.62 * w, 0.5 * h, 0.8)),
            head,
            shaped("Tail", "bull_tail", dark, (0, 0.6 * h, -l / 2 - 0.02), (0.16, 0.5 * h, 0.16), rot=(14, 0, 0))]
    shin = [(a + b) / 2 for a, b in zip(hide[:3], dark[:3])]
    for i, (x, z) in enumerate([(0.3, 0.33), (-0.3, 0.33), (0.3, -0.35), (-0.3, -0.35)]):
        kids.append(shaped("Leg%d" % i, "bull_leg", shin, (x * w, 0.24 * h, z * l), (0.26 * w, 0.48 * h, 0.2 * l)))
    return obj("Model", kids=kids)

CIVILIAN_MOTION = {"limbs": ["./Model/LegL", "./Model/LegR", "./Model/ArmR", "./Model/ArmL"],
                   "body": "./Model/Torso"}

def civilian_model(female, shirt, legs, hair, skin):
    parts = [shaped("LegL", "civ_leg", legs, (0.11, 0.44, 0.03), (0.17, 0.88, 0.26)),
             shaped("LegR", "civ_leg", legs, (-0.11, 0.44, 0.03), (0.17, 0.88, 0.26)),
             shaped("Torso", "civ_torso", shirt, (0, 1.2, 0), (0.5, 0.7, 0.3)),
             shaped("ArmL", "civ_arm", shirt, (0.3, 1.2, 0), (0.12, 0.62, 0.12)),
             shaped("ArmR", "civ_arm", shirt, (-0.3, 1.2, 0), (0.12, 0.62, 0.12)),
             shaped("Head", "civ_head", skin, (0, 1.7, 0.01), (0.27, 0.32, 0.29), prim=SPHERE),
             shaped("Hair", "civ_hair", hair, (0, 1.79, -0.025), (0.3, 0.2, 0.33), prim=SPHERE)]
    if female:
        parts.insert(2, shaped("Skirt", "civ_skirt", shade(shirt, 0.8), (0, 0.8, 0), (0.52, 0.34, 0.4)))
        parts.append(shaped("Ponytail", "civ_ponytail", hair, (0, 1.6, -0.2), (0.12, 0.3, 0.12), rot=(-20, 0, 0)))
    return obj("Model", kids=parts)
