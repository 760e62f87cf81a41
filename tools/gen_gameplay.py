#!/usr/bin/env python3
"""Writes content/scenes/GamePlay.json and the gameplay templates: the town, the HUD, the levels."""
import json, math, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import *  # noqa: E402,F401,F403
import gameplay_ads  # noqa: E402
from parts import BULL_MOTION, BULLS, CIVILIAN_MOTION, bull_model, civilian_model  # noqa: E402

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
SCENES = os.path.join(ROOT, "content", "scenes")
TEMPLATES = os.path.join(ROOT, "content", "templates")

# ---------------------------------------------------------------- the town
STREETS = [-60, -20, 20, 60]
BLOCKS = [-40, 0, 40]
HALF_STREET = 6
WALL = 80

ASPHALT = (0.24, 0.25, 0.28)
PAVEMENT = (0.72, 0.71, 0.68)
GRASS = (0.38, 0.62, 0.32)
PALETTE = [(0.93, 0.55, 0.45), (0.98, 0.80, 0.45), (0.55, 0.75, 0.92), (0.70, 0.86, 0.60),
           (0.84, 0.66, 0.88), (0.96, 0.93, 0.82), (0.62, 0.66, 0.78), (0.95, 0.68, 0.35)]
WINDOW = (0.62, 0.82, 0.95)
CARS = [(0.85, 0.2, 0.2), (0.2, 0.45, 0.85), (0.95, 0.8, 0.2), (0.3, 0.7, 0.45), (0.9, 0.9, 0.9), (0.55, 0.3, 0.7)]

def building(name, cx, cz, w, d, h, col):
    # A gable roof, its ridge along the longer side.
    rh = min(w, d) * 0.3
    long_x = w >= d
    kids = [shaped("Roof", "house_roof", shade(col, 0.7), (0, h / 2 + rh / 2, 0),
                   (w + 0.4, rh, d + 0.4) if long_x else (d + 0.4, rh, w + 0.4), rot=None if long_x else (0, 90, 0))]
    floors = max(1, int(h // 3.5))
    for f in range(floors):
        y = -h / 2 + 2.2 + f * 3.5
        if y > h / 2 - 1: break
        kids.append(vis("WindowsN%d" % f, BOX, WINDOW, (0, y, d / 2 + 0.03), (w * 0.8, 1.1, 0.08)))
        kids.append(vis("WindowsS%d" % f, BOX, WINDOW, (0, y, -d / 2 - 0.03), (w * 0.8, 1.1, 0.08)))
        kids.append(vis("WindowsE%d" % f, BOX, WINDOW, (w / 2 + 0.03, y, 0), (0.08, 1.1, d * 0.8)))
        kids.append(vis("WindowsW%d" % f, BOX, WINDOW, (-w / 2 - 0.03, y, 0), (0.08, 1.1, d * 0.8)))
    # The collider sits on the parent so the windows, scaled children, stay visual only.
    body = obj("Walls", pos=(0, 0, 0), scale=(w, h, d), comps=[mesh(BOX, col)])
    return obj(name, pos=(cx, h / 2, cz), comps=[boxcol((w, h, d))], kids=[body] + kids)

def tree(name, x, z): return {"template": "Tree", "name": name, "position": [x, 0, z]}

def car(name, x, z, yaw, col):
    kids = [shaped("Body", "car_body", col, (0, 0.66, 0), (2.0, 0.88, 4.2)),
            shaped("Cabin", "car_cabin", (0.55, 0.75, 0.9), (0, 1.38, -0.3), (1.76, 0.6, 2.3))]
    for i, (wx, wz) in enumerate([(1, 1.35), (-1, 1.35), (1, -1.35), (-1, -1.35)]):
        kids.append(vis("Wheel%d" % i, CYLINDER, (0.1, 0.1, 0.1), (wx, 0.35, wz), (0.7, 0.15, 0.7), rot=(0, 0, 90)))
    return obj(name, pos=(x, 0, z), rot=(0, yaw, 0), comps=[boxcol((2.1, 1.7, 4.3), (0, 0.85, 0))], kids=kids)

CAR_SPOTS = [(-40, -20 - 4.9, 90), (40, -20 + 4.9, -90), (40, 20 + 4.9, 90), (-40, 20 - 4.9, -90), (10, 60 - 4.9, 90),
             (-20 + 4.9, -40, 0), (20 - 4.9, 40, 180), (60 - 4.9, -8, 0), (-60 + 4.9, 8, 180), (30, -60 + 4.9, 90)]

def town():
    kids = []
    kids.append(obj("Ground", pos=(0, -0.5, 0), comps=[boxcol((164, 1, 164), walkable=True)],
                    kids=[vis("Grass", BOX, GRASS, (0, 0, 0), (164, 1, 164))]))
    span = 2 * (STREETS[-1] + HALF_STREET)
    streets = []
    for i, s in enumerate(STREETS):
        streets.append(vis("EastWest%d" % i, BOX, ASPHALT, (0, 0.02, s), (span, 0.04, 2 * HALF_STREET)))
        streets.append(vis("NorthSouth%d" % i, BOX, ASPHALT, (s, 0.025, 0), (2 * HALF_STREET, 0.04, span)))
    # Centre dashes along the stretches between the crossings.
    d = 0
    for s in STREETS:
        for a, b in zip(STREETS[:-1], STREETS[1:]):
            for k in range(4):
                t = a + HALF_STREET + 4 + k * 7.5
                streets.append(vis("Dash%d" % d, BOX, (0.95, 0.92, 0.75), (t, 0.05, s), (3, 0.02, 0.3))); d += 1
                streets.append(vis("Dash%d" % d, BOX, (0.95, 0.92, 0.75), (s, 0.05, t), (0.3, 0.02, 3))); d += 1
    kids.append(obj("Streets", kids=streets))

    blocks = []
    n = 0
    for ix, bx in enumerate(BLOCKS):
        for iz, bz in enumerate(BLOCKS):
            name = "Block%d%d" % (ix, iz)
            parts = [vis("Pavement", BOX, PAVEMENT, (0, 0.06, 0), (28, 0.12, 28))]
            if bx == 0 and bz == 0:
                blocks.append(obj("Plaza", pos=(bx, 0, bz), kids=parts + plaza()))
                continue
            layout = (ix * 3 + iz) % 3
            if layout == 0:     # two long houses with an alley between
                rects = [(-6.5, 0, 9, 22), (6.5, 0, 9, 22)]
            elif layout == 1:   # the same, turned
                rects = [(0, -6.5, 22, 9), (0, 6.5, 22, 9)]
            else:               # four corner houses round a yard
                rects = [(-6.5, -6.5, 9, 9), (6.5, -6.5, 9, 9), (-6.5, 6.5, 9, 9), (6.5, 6.5, 9, 9)]
            for k, (cx, cz, w, dd) in enumerate(rects):
                h = 6 + ((n * 7 + k * 5) % 5) * 2.5
                parts.append(building("House%d" % k, cx, cz, w, dd, h, PALETTE[(n * 3 + k) % len(PALETTE)]))
            n += 1
            blocks.append(obj(name, pos=(bx, 0, bz), kids=parts))
    kids.append(obj("Blocks", kids=blocks))

    # Trees round the town, inside the wall.
    trees = []
    t = 0
    for v in range(-72, 73, 12):
        for (x, z) in [(v, 73), (v, -73), (73, v), (-73, v)]:
            if abs(x) == 73 and abs(z) == 73 and (x, z) in [(tt["position"][0], tt["position"][2]) for tt in trees]:
                continue
            trees.append(tree("Tree%d" % t, x, z)); t += 1
    kids.append(obj("Trees", kids=trees))

    cars = []
    spots = CAR_SPOTS
    for i, (x, z, yaw) in enumerate(spots):
        cars.append(car("Car%d" % i, x, z, yaw, CARS[i % len(CARS)]))
    kids.append(obj("ParkedCars", kids=cars))

    walls = []
    stone = (0.66, 0.6, 0.52)
    for i, (x, z, sx, sz) in enumerate([(0, WALL, 2 * WALL + 2, 1.5), (0, -WALL, 2 * WALL + 2, 1.5),
                                        (WALL, 0, 1.5, 2 * WALL + 2), (-WALL, 0, 1.5, 2 * WALL + 2)]):
        walls.append(obj("Wall%d" % i, pos=(x, 1.25, z), comps=[boxcol((sx, 2.5, sz))],
                         kids=[vis("Stones", BOX, stone, (0, 0, 0), (sx, 2.5, sz))]))
    kids.append(obj("TownWall", kids=walls))
    return obj("Town", kids=kids)

def statue_bull():
    # A bronze bull on the pillar, made of the same parts as the living ones.
    bronze = (0.8, 0.62, 0.25)
    figure = bull_model(bronze, shade(bronze, 0.85), (0.96, 0.93, 0.8), (0.8, 1.0, 1.8))
    figure["name"] = "BullFigure"
    figure["position"] = [0, 1.2, -0.2]
    return figure

def plaza():
    curve_const = [[0, 1, 0, 0]]
    parts = [obj("Fountain", pos=(0, 0.6, 0), comps=[boxcol((6, 1.2, 6))],
                 kids=[vis("Basin", CYLINDER, (0.78, 0.76, 0.72), (0, 0, 0), (6.4, 0.6, 6.4)),
                       vis("Water", CYLINDER, (0.35, 0.65, 0.95), (0, 0.45, 0), (5.6, 0.2, 5.6)),
                       obj("Statue", pos=(0, 1.6, 0), comps=[{"type": "Rotator", "curve": [[0, 1, 0, 0], [1, 1, 0, 0]], "speed": 1.0}],
                           kids=[vis("Pillar", CYLINDER, (0.85, 0.84, 0.8), (0, 0, 0), (0.8, 1.2, 0.8)),
                                 statue_bull()])])]
    for i, (x, z, yaw) in enumerate([(-9, 0, 90), (9, 0, 90), (0, 9, 0), (0, -9, 0)]):
        parts.append(obj("Bench%d" % i, pos=(x, 0, z), rot=(0, yaw, 0), comps=[boxcol((3, 0.9, 0.9), (0, 0.45, 0))],
                         kids=[vis("Seat", BOX, (0.6, 0.4, 0.22), (0, 0.5, 0), (3, 0.15, 0.9)),
                               vis("Back", BOX, (0.6, 0.4, 0.22), (0, 0.9, -0.4), (3, 0.6, 0.12))]))
    for i, (x, z) in enumerate([(-11, -11), (11, -11), (-11, 11), (11, 11)]):
        parts.append(tree("Tree%d" % i, x, z))
    return parts

# ---------------------------------------------------------------- waypoints and routes
def loop_points(bx, bz, w=1, h=1):
    """Corners and middles of the street loop round w × h blocks whose south-west block is (bx, bz),
    running clockwise seen from above (north first)."""
    x0, z0 = bx - 20, bz - 20
    x1, z1 = x0 + 40 * w, z0 + 40 * h
    pts = []
    def edge(ax, az, bx_, bz_, n):
        for k in range(n):
            pts.append((ax + (bx_ - ax) * k / n, az + (bz_ - az) * k / n))
    edge(x0, z0, x0, z1, 2 * h)
    edge(x0, z1, x1, z1, 2 * w)
    edge(x1, z1, x1, z0, 2 * h)
    edge(x1, z0, x0, z0, 2 * w)
    return pts

def segments():
    segs = []
    for sx in (-20, 20):
        for zm in (-40, 0, 40):
            segs.append(("ns", sx, zm))
    for sz in (-20, 20):
        for xm in (-40, 0, 40):
            segs.append(("ew", xm, sz))
    return segs

# Level order: a gentle start in the middle of town, the outer streets later.
SEG_ORDER = [1, 7, 4, 10, 0, 6, 2, 9, 3, 11, 5, 8, 1, 7, 4]

def loops_through(seg):
    kind, a, b = seg
    if kind == "ns":   # a street at x = a, between z = b - 20 and b + 20
        west, east = (a - 20, b), (a + 20, b)
        cands = [(west, 1, 1), (east, 1, 1), ((east[0], b), 2, 1), ((west[0] - 40, b), 2, 1)]
    else:              # a street at z = b, between x = a - 20 and a + 20
        south, north = (a, b - 20), (a, b + 20)
        cands = [(south, 1, 1), (north, 1, 1), ((a, north[1]), 1, 2), ((a, south[1] - 40), 1, 2)]
    out = []
    for (bx, bz), w, h in cands:
        if bx in BLOCKS and bz in BLOCKS and bx + 40 * (w - 1) in BLOCKS and bz + 40 * (h - 1) in BLOCKS:
            out.append(loop_points(bx, bz, w, h))
    return out

def finish_point(seg):
    kind, a, b = seg
    return (a, b) if kind == "ns" else (a, b)

SPEED = {"ChallengeCivilianMale": 2.2, "ChallengeCivilianFemale": 2.0, "ChallengeCivilianJogger": 3.0}

def levels():
    segs = segments()
    out = []
    for L in range(15):
        seg = segs[SEG_ORDER[L]]
        loops = loops_through(seg)
        fx, fz = finish_point(seg)
        count = 3 + round(9 * L / 14)
        tmin = 50 - 1.5 * L
        people = []
        used = set()
        for i in range(count):
            for attempt in range(len(loops)):
                li = (i + attempt) % len(loops)
                pts = loops[li]
                f = min(range(len(pts)), key=lambda k: (pts[k][0] - fx) ** 2 + (pts[k][1] - fz) ** 2)
                if L >= 6 and i % 4 == 3: kind = "ChallengeCivilianJogger"
                else: kind = "ChallengeCivilianMale" if i % 2 == 0 else "ChallengeCivilianFemale"
                cand = []
                for k in range(len(pts)):
                    dist = ((f - k) % len(pts)) * 20
                    if dist >= SPEED[kind] * tmin and pts[k] not in used:
                        cand.append((-dist if i % 2 == 0 else dist, k, dist))
                if cand:
                    cand.sort()
                    _, k, dist = cand[0]
                    used.add(pts[k])
                    people.append((li, k, kind, dist))
                    break
        if len(people) < 3:
            raise SystemExit("level %d has only %d civilians" % (L, len(people)))
        # The bull starts on the first loop, across from the finish line, between two points.
        pts = loops[0]
        f = min(range(len(pts)), key=lambda k: (pts[k][0] - fx) ** 2 + (pts[k][1] - fz) ** 2)
        o = (f + len(pts) // 2) % len(pts)
        a, b = pts[o], pts[(o + 1) % len(pts)]
        mid = ((a[0] * 3 + b[0]) / 4, (a[1] * 3 + b[1]) / 4)
        # Beside the walkers' line, so nobody walks into a bull that has not moved yet.
        ex, ez = (b[0] - a[0]) / 20, (b[1] - a[1]) / 20
        bpos = (mid[0] + ez * 2.5, mid[1] - ex * 2.5)
        byaw = math.degrees(math.atan2(a[0] - mid[0], a[1] - mid[1]))
        first = min(d / SPEED[k] for _, _, k, d in people)
        near = min(math.hypot(bpos[0] - cx, bpos[1] - cz) for cx, cz, _ in CAR_SPOTS)
        if near < 2.4:
            raise SystemExit("level %d: the bull starts %.1f units from a parked car" % (L, near))
        out.append(dict(seg=seg, loops=loops, finish=(fx, fz), people=people, bull=(bpos, byaw), first=first))
        print("level %2d: %2d civilians on %d routes, finish at %s, first crossing after %.0f s" %
              (L, len(people), len(loops), (fx, fz), first), file=sys.stderr)
    return out

# ---------------------------------------------------------------- UI (palette in scenekit)

def button(name, caption, op, col, pos, size=(240, 76), anchor=(0.5, 0.5), font=32):
    return obj(name, comps=[rect(anchor, pos, size), image(col, 18),
                            {"type": "Button", "onClick": [{"target": "GameManager", "component": "GameManager", "op": op}]}],
               kids=[label("Label", caption, font, WHITE, True, box=size)])

def hud():
    kids = []
    # The map first, so every panel draws over it.
    kids.append(obj("CanvasMiniMap", comps=[rect((1, 1), (-24, -112), (220, 220), pivot=(1, 1)),
                                          {"type": "MiniMapController", "worldRadius": 60, "mapSize": [220, 220]},
                                          # Off while a card stands in the middle: the mission's
                                          # instructions as much as its end.
                                          {"type": "MiniMapHider",
                                           "panels": ["Canvas/InstructionsPanel", "Canvas/MissionCompletePanel",
                                                      "Canvas/MissionFailPanel"]}],
                    kids=[label("North", "N", 22, AMBER, True, pos=(0, 96), box=(40, 30))]))

    # Instructions: the typed line and the start button.
    card = obj("Card", comps=[rect((0.5, 0.5), (0, 0), (820, 400)), image(NAVY, 28)], kids=[
        label("Title", "MISSION", 54, AMBER, True, pos=(0, 130), box=(700, 80)),
        label("InstructionText", "", 34, CREAM, pos=(0, 20), box=(740, 120)),
        button("StartButton", "START", "StartGame", GREEN, (0, -120), (300, 90), font=40)])
    kids.append(obj("InstructionsPanel", comps=[full(), image(DIM)], kids=[card]))

    # In the mission: the stick, the attack and pause buttons, coins, time or kills.
    stick = obj("Joystick", comps=[rect((0, 0), (48, 48), (250, 250), pivot=(0, 0)), image((1, 1, 1, 0.22), 125),
                                   {"type": "VirtualJoystick"}],
                kids=[obj("Knob", comps=[rect((0.5, 0.5), (0, 0), (112, 112)), image((1, 1, 1, 0.75), 56)])])
    coins = obj("CoinsBox", comps=[rect((0, 1), (24, -24), (230, 64), pivot=(0, 1)), image(NAVY, 32)], kids=[
        obj("CoinIcon", comps=[rect((0, 0.5), (34, 0), (44, 44)), image(AMBER, 22)]),
        obj("CoinsText", comps=[rect((0, 0.5), (150, 0), (160, 56)), text("0", 34, WHITE, True, 0)])])
    timer = obj("TimerBox", comps=[rect((0.5, 1), (0, -24), (220, 70), pivot=(0.5, 1)), image(NAVY, 24)], kids=[
        label("Caption", "TIME", 18, AMBER, True, pos=(0, 22), box=(200, 24)),
        label("TimerText", "1 : 30", 34, WHITE, True, pos=(0, -8), box=(200, 44))])
    kills = obj("KillsBox", comps=[rect((0.5, 1), (0, -24), (220, 70), pivot=(0.5, 1)), image(NAVY, 24)], kids=[
        label("Caption", "KILLS", 18, AMBER, True, pos=(0, 22), box=(200, 24)),
        label("KillsText", "", 34, WHITE, True, pos=(0, -8), box=(200, 44))])
    burst = obj("CoinBurst", active=False, comps=[rect((0, 1), (40, -100), (200, 60), pivot=(0, 1))], kids=[
        obj("Coin", comps=[rect((0, 0.5), (28, 0), (46, 46)), image(AMBER, 23), {"type": "rotationscript", "speeIt": 6}]),
        obj("Amount", comps=[rect((0, 0.5), (120, 0), (130, 50)), text("+100", 34, AMBER, True, 0)])])
    attack = obj("AttackButton", comps=[rect((1, 0), (-60, 60), (180, 180), pivot=(1, 0)), image(RED, 90),
                                         {"type": "Button", "onClick": [{"target": "GameManager", "component": "GameManager", "op": "Attack"}]}],
                 kids=[label("Label", "ATTACK", 30, WHITE, True, box=(180, 60))])
    pause = obj("PauseButton", comps=[rect((1, 1), (-24, -24), (76, 76), pivot=(1, 1)), image(NAVY, 20),
                                       {"type": "Button", "onClick": [{"target": "GameManager", "component": "GameManager", "op": "Pause"}]}],
                kids=[label("Label", "II", 36, WHITE, True, box=(76, 76))])
    kids.append(obj("GameplayPanel", active=False, comps=[full()], kids=[stick, coins, timer, kills, burst, attack, pause]))

    # Paused.
    card = obj("Card", comps=[rect((0.5, 0.5), (0, 0), (560, 460)), image(NAVY, 28)], kids=[
        label("Title", "PAUSED", 56, AMBER, True, pos=(0, 160), box=(500, 80)),
        button("ResumeButton", "RESUME", "Resume", GREEN, (0, 50), (320, 84)),
        button("RestartButton", "RESTART", "Restart", BLUE, (0, -50), (320, 84)),
        button("HomeButton", "HOME", "Home", RED, (0, -150), (320, 84))])
    kids.append(obj("PausePanel", active=False, comps=[full(), image(DIM)], kids=[card]))

    def end_panel(name, title, col, with_next):
        if with_next:
            btns = [button("RestartButton", "RESTART", "Restart", BLUE, (-250, -150), (240, 80)),
                    button("HomeButton", "HOME", "Home", RED, (0, -150), (240, 80)),
                    button("NextButton", "NEXT", "Next", GREEN, (250, -150), (240, 80))]
        else:
            btns = [button("RestartButton", "RESTART", "Restart", BLUE, (-140, -150), (240, 80)),
                    button("HomeButton", "HOME", "Home", RED, (140, -150), (240, 80))]
        # The failure card says why, on a line of its own under the title.
        reason = [label("ReasonText", "", 28, CREAM, pos=(0, 102), box=(760, 40))] if not with_next else []
        card = obj("Card", comps=[rect((0.5, 0.5), (0, 0), (840, 470)), image(NAVY, 28)], kids=[
            label("Title", title, 58, col, True, pos=(0, 165), box=(780, 84))] + reason + [
            label("CoinsEarnedText", "", 38, CREAM, True, pos=(0, 40), box=(700, 60)),
            label("TotalCoinsText", "", 32, AMBER, pos=(0, -25), box=(700, 52))] + btns)
        return obj(name, active=False, comps=[full(), image(DIM)], kids=[card])
    kids.append(end_panel("MissionCompletePanel", "Mission Complete", (0.45, 0.9, 0.5, 1), True))
    kids.append(end_panel("MissionFailPanel", "Mission Failed", (0.98, 0.45, 0.4, 1), False))
    return obj("Canvas", comps=[{"type": "Canvas", "referenceResolution": [1280, 720], "sortOrder": 10}], kids=kids)

# ---------------------------------------------------------------- templates
SKIN = [(0.96, 0.8, 0.66), (0.78, 0.57, 0.42), (0.55, 0.38, 0.26)]

def civilian(controller, female, shirt, legs, hair, skin, speed, icon, extra=None):
    model = civilian_model(female, shirt, legs, hair, skin)
    if extra: model["children"] += extra
    comp = {"type": controller, "gender": 1 if female else 0, "animator": "./Model", "raycastPos": "./Eye"}
    return obj("Civilian", tag="Human", comps=[
        {"type": "Rigidbody", "mass": 6, "constraints": 112},
        {"type": "CapsuleCollider", "radius": 0.35, "height": 1.8, "center": [0, 0.9, 0]},
        {"type": "NavMeshAgent", "speed": speed, "acceleration": 10, "angularSpeed": 240, "radius": 0.4, "height": 1.8,
         "autoBraking": False},
        comp,
        {"type": "MiniMapComponent", "icon": icon, "size": [14, 14]}],
        kids=[dict(model, components=[dict({"type": "Animator", "defaultState": "Walk", "stridesPerUnit": 0.55,
                                           "runSpeed": 2.9, "liesWhenDead": True},
                                          **CIVILIAN_MOTION)]),
              obj("Eye", pos=(0, 1.6, 0.45))])

def bull(index, hide, dark, horn, size, speed, turn):
    w, h, l = size
    # The head's collider (what kills) stays fixed on the bull; the head that dips is the model's.
    kids = [obj("Head", tag="Head", pos=(0, 0.78 * h, l / 2 + 0.35), comps=[boxcol((0.75 * w, 0.62 * h, 0.9))]),
            bull_model(hide, dark, horn, size)]
    return obj("Bull%d" % index, comps=[
        {"type": "Rigidbody", "mass": 60, "constraints": 112},
        boxcol((w, 0.8 * h, l), (0, 0.4 * h + 0.02, 0)),
        dict({"type": "Animator", "defaultState": "Idle", "swingDegrees": 32, "stridesPerUnit": 0.3,
              "runSpeed": r(0.55 * speed), "gallops": True}, **BULL_MOTION),
        {"type": "CharacterControl", "forwardSpeed": speed, "rotateSpeed": turn},
        {"type": "MiniMapComponent", "icon": "map_bull", "size": [26, 26], "rotateWithObject": True}], kids=kids)

# The bulls (index, hide, dark parts, horns, size, speed, turn) are the showroom's: parts.BULLS.

def finish_line():
    tiles = []
    for i in range(12):
        for j in range(2):
            col = (0.05, 0.05, 0.05) if (i + j) % 2 == 0 else (0.97, 0.97, 0.97)
            tiles.append(vis("Tile%d_%d" % (i, j), BOX, col, (-5.5 + i, 0.07, -0.5 + j), (1, 0.02, 1)))
    kids = [obj("Stripe", kids=tiles),
            vis("PostLeft", CYLINDER, (0.9, 0.9, 0.9), (6.6, 2.2, 0), (0.3, 2.2, 0.3)),
            vis("PostRight", CYLINDER, (0.9, 0.9, 0.9), (-6.6, 2.2, 0), (0.3, 2.2, 0.3)),
            vis("Banner", BOX, (0.86, 0.2, 0.2), (0, 4.3, 0), (13.6, 0.9, 0.15)),
            vis("BannerStripe", BOX, (0.98, 0.85, 0.3), (0, 4.3, 0.08), (13.6, 0.2, 0.05)),
            obj("FailZone", tag="FailPoint", comps=[boxcol((12, 3, 1.2), (0, 1.5, 0), isTrigger=True)])]
    return obj("FinishLine", comps=[{"type": "MiniMapComponent", "icon": "map_finish", "size": [24, 24]}], kids=kids)

# ---------------------------------------------------------------- scene
def main():
    os.makedirs(TEMPLATES, exist_ok=True)
    write_template(TEMPLATES, "Tree", obj("Tree", comps=[boxcol((0.8, 3.2, 0.8), (0, 1.6, 0))], kids=[
        vis("Trunk", CYLINDER, (0.45, 0.3, 0.18), (0, 1.5, 0), (0.4, 1.5, 0.4)),
        shaped("Crown", "tree_crown", (0.25, 0.55, 0.25), (0, 4.0, 0), (3.0, 2.6, 3.0), prim=SPHERE),
        shaped("CrownTop", "tree_crown_b", (0.3, 0.62, 0.28), (0.4, 5.1, 0.3), (2.0, 1.8, 2.0), prim=SPHERE)]))
    write_template(TEMPLATES, "BullHitEffect", obj("BullHitFX", comps=[
        {"type": "ParticleSystem", "duration": 0.6, "color": [1, 0.72, 0.28, 1], "count": 32}, {"type": "PEDestoryTimed"}]))
    write_template(TEMPLATES, "FinishLine", finish_line())
    for b in BULLS:
        write_template(TEMPLATES, "Bull%d" % b[0], bull(*b))
    write_template(TEMPLATES, "CivilianMale", civilian("HumanController", False, (0.2, 0.5, 0.85), (0.2, 0.22, 0.3), (0.2, 0.14, 0.08), SKIN[0], 2.4, "map_civilian"))
    write_template(TEMPLATES, "CivilianMaleB", civilian("HumanController", False, (0.9, 0.45, 0.2), (0.35, 0.3, 0.25), (0.08, 0.06, 0.05), SKIN[2], 2.6, "map_civilian"))
    write_template(TEMPLATES, "CivilianFemale", civilian("HumanController", True, (0.9, 0.35, 0.55), (0.3, 0.2, 0.35), (0.55, 0.3, 0.12), SKIN[1], 2.2, "map_civilian"))
    write_template(TEMPLATES, "CivilianFemaleB", civilian("HumanController", True, (0.35, 0.75, 0.55), (0.25, 0.25, 0.3), (0.9, 0.75, 0.35), SKIN[0], 2.3, "map_civilian"))
    vest = (0.98, 0.85, 0.15)
    write_template(TEMPLATES, "ChallengeCivilianMale", civilian("HumanController2", False, vest, (0.2, 0.22, 0.3), (0.2, 0.14, 0.08), SKIN[1], SPEED["ChallengeCivilianMale"], "map_runner"))
    write_template(TEMPLATES, "ChallengeCivilianFemale", civilian("HumanController2", True, vest, (0.3, 0.2, 0.35), (0.1, 0.07, 0.05), SKIN[0], SPEED["ChallengeCivilianFemale"], "map_runner"))
    write_template(TEMPLATES, "ChallengeCivilianJogger", civilian("HumanController2", False, (0.95, 0.3, 0.25), (0.15, 0.15, 0.18), (0.9, 0.8, 0.4), SKIN[2], SPEED["ChallengeCivilianJogger"], "map_runner"))

    lv = levels()
    # Challenge scenery: the routes of every level, and bunting over the plaza.
    route_objs = []
    level_infos = []
    for L, info in enumerate(lv):
        routes = []
        for li, pts in enumerate(info["loops"]):
            routes.append(obj("Route%d" % li, kids=[obj("Point%d" % k, pos=(x, 0, z)) for k, (x, z) in enumerate(pts)]))
        route_objs.append(obj("Level%02d" % L, kids=routes))
        base = "ChallengeMode/Routes/Level%02d/" % L
        level_infos.append({
            "targetKills": len(info["people"]),
            "pathCounter": [k for _, k, _, _ in info["people"]],
            "persons": [kind for _, _, kind, _ in info["people"]],
            "targetPaths": [base + "Route%d" % li for li, _, _, _ in info["people"]],
            "humanStartPositions": [base + "Route%d/Point%d" % (li, k) for li, k, _, _ in info["people"]]})
    # Bull-run day: pennant poles at the plaza corners and hay bales along its edges.
    flags = []
    pennants = [(0.9, 0.2, 0.2), (0.98, 0.8, 0.2), (0.2, 0.5, 0.9), (0.95, 0.95, 0.95)]
    for i, (x, z) in enumerate([(-13, -13), (13, -13), (-13, 13), (13, 13)]):
        flags.append(obj("Pole%d" % i, pos=(x, 0, z), comps=[boxcol((0.3, 6, 0.3), (0, 3, 0))], kids=[
            vis("Mast", CYLINDER, (0.9, 0.9, 0.9), (0, 3, 0), (0.18, 3, 0.18)),
            vis("Pennant", BOX, pennants[i], (0.7, 5.4, 0), (1.3, 0.8, 0.05))]))
    for i, (x, z, yaw) in enumerate([(0, -12.5, 0), (-12.5, 0, 90), (12.5, 0, 90), (0, 12.5, 0)]):
        flags.append(obj("HayBale%d" % i, pos=(x, 0, z), rot=(0, yaw, 0), comps=[boxcol((2.4, 1.2, 1.2), (0, 0.6, 0))], kids=[
            vis("Straw", CYLINDER, (0.93, 0.8, 0.42), (0, 0.6, 0), (1.2, 1.2, 1.2), rot=(0, 0, 90)),
            vis("Band", CYLINDER, (0.6, 0.35, 0.15), (0, 0.6, 0), (1.25, 0.08, 1.25), rot=(0, 0, 90))]))
    challenge = obj("ChallengeMode", active=False, kids=[obj("Routes", kids=route_objs), obj("Festival", kids=flags)])

    waypoints = []
    for i, x in enumerate(STREETS):
        for j, z in enumerate(STREETS):
            waypoints.append(obj("Waypoint%d%d" % (i, j), pos=(x, 0, z), rot=(0, (i * 90 + j * 45) % 360, 0)))
    # Market stalls round the fountain on free days.
    stalls = []
    awnings = [(0.95, 0.4, 0.35), (0.35, 0.65, 0.95), (0.98, 0.78, 0.3), (0.45, 0.8, 0.5)]
    for i, (x, z) in enumerate([(-6.5, -6.5), (6.5, -6.5), (-6.5, 6.5), (6.5, 6.5)]):
        yaw = math.degrees(math.atan2(-x, -z))
        stalls.append(obj("Stall%d" % i, pos=(x, 0, z), rot=(0, yaw, 0), comps=[boxcol((2.6, 1.0, 1.2), (0, 0.5, 0))], kids=[
            vis("Counter", BOX, (0.62, 0.42, 0.25), (0, 0.5, 0), (2.6, 1.0, 1.2)),
            vis("Goods", BOX, [(0.9, 0.3, 0.2), (0.95, 0.85, 0.3), (0.5, 0.8, 0.3), (0.95, 0.55, 0.2)][i], (0, 1.1, 0), (2.2, 0.2, 0.8)),
            vis("PoleL", CYLINDER, (0.85, 0.85, 0.85), (1.2, 1.3, -0.5), (0.08, 1.3, 0.08)),
            vis("PoleR", CYLINDER, (0.85, 0.85, 0.85), (-1.2, 1.3, -0.5), (0.08, 1.3, 0.08)),
            vis("Awning", BOX, awnings[i], (0, 2.6, 0), (3.0, 0.12, 1.6), rot=(-12, 0, 0))]))
    free = obj("FreeMode", active=False, comps=[{"type": "WaypointsManager",
                                                  "waypoints": ["FreeMode/Waypoints/" + w["name"] for w in waypoints]}],
               kids=[obj("Waypoints", kids=waypoints), obj("Market", pos=(0, 0, 0), kids=stalls)])

    bull_starts = obj("BullChallengeModePos", kids=[
        obj("Level%02d" % L, pos=(info["bull"][0][0], 0, info["bull"][0][1]), rot=(0, r(info["bull"][1], 1), 0))
        for L, info in enumerate(lv)])
    def finish_yaw(seg): return 0 if seg[0] == "ns" else 90
    finish_places = obj("FinishLinePositions", kids=[
        obj("Level%02d" % L, pos=(info["finish"][0], 0, info["finish"][1]), rot=(0, finish_yaw(info["seg"]), 0))
        for L, info in enumerate(lv)])

    manager = obj("GameManager", comps=[
        {"type": "GameManager",
         "instructionsPanel": "Canvas/InstructionsPanel", "gameplayPanel": "Canvas/GameplayPanel",
         "pausePanel": "Canvas/PausePanel", "missionCompletePanel": "Canvas/MissionCompletePanel",
         "missionFailPanel": "Canvas/MissionFailPanel", "freeMode": "FreeMode", "challengeMode": "ChallengeMode",
         "coinAnimator": "Canvas/GameplayPanel/CoinBurst", "bullPrefabs": ["Bull0", "Bull1", "Bull2"],
         "civiliansFreeMode": ["CivilianMale", "CivilianFemale", "CivilianMaleB", "CivilianFemaleB"],
         "bullFreeModePos": "BullFreeModePos", "bullChallengeModePos": "BullChallengeModePos",
         "finishLine": "FinishLine", "finishLinePositions": "FinishLinePositions",
         "cameraControl": "Main Camera", "vehicleCamera": "ChaseCamera", "bullHitPS": "BullHitFX",
         "killsText": "Canvas/GameplayPanel/KillsBox/KillsText",
         "coinsTextGameplay": "Canvas/GameplayPanel/CoinsBox/CoinsText",
         "coinsEarnedTextGameComplete": "Canvas/MissionCompletePanel/Card/CoinsEarnedText",
         "coinsTextGameComplete": "Canvas/MissionCompletePanel/Card/TotalCoinsText",
         "coinsEarnedTextGameover": "Canvas/MissionFailPanel/Card/CoinsEarnedText",
         "coinsTextGameover": "Canvas/MissionFailPanel/Card/TotalCoinsText",
         "failReasonText": "Canvas/MissionFailPanel/Card/ReasonText",
         "instructionText": "Canvas/InstructionsPanel/Card/InstructionText",
         "timerText": "Canvas/GameplayPanel/TimerBox/TimerText",
         "levelInfo": level_infos},
        {"type": "Autopilot"}])

    objects = [
        {"template": "SoundManager"},
        manager,
        obj("Directional Light", pos=(0, 30, 0), rot=(52, -35, 0), comps=[
            {"type": "Light", "color": [1, 0.96, 0.88], "intensity": 1.1, "ambient": [0.42, 0.45, 0.52]}]),
        obj("Main Camera", pos=(0, 6, -28), rot=(26, 0, 0), comps=[
            {"type": "Camera", "fieldOfView": 60, "farClip": 400, "clearColor": [0.55, 0.76, 0.95, 1], "depth": 1},
            {"type": "CameraControl", "lookSmooth": 0.12, "offsetFromTarget": [0, 6, -8]}]),
        obj("ChaseCamera", pos=(0, 4, -26), comps=[
            {"type": "Camera", "fieldOfView": 60, "farClip": 400, "depth": 0, "clearColor": [0.55, 0.76, 0.95, 1]},
            {"type": "VehicleCamera", "smooth": 0.3, "distance": 9, "height": 2, "Angle": 15}]),
        town(),
        free,
        challenge,
        obj("BullFreeModePos", pos=(0, 0, -20), rot=(0, 0, 0)),
        bull_starts,
        finish_places,
        {"template": "FinishLine"},
        {"template": "Bull0", "active": False},
        {"template": "Bull1", "active": False},
        {"template": "Bull2", "active": False},
        {"template": "BullHitEffect"},
        hud(),
    ]
    gameplay_ads.wire(objects)
    write_scene(os.path.join(SCENES, "GamePlay.json"), objects, ("PauseButton", "ResumeButton"))

if __name__ == "__main__":
    main()
