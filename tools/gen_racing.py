#!/usr/bin/env python3
"""Writes content/scenes/RacingMode.json: four bulls once round the town's outer ring, a
countdown, boost gates on the course, the finishing order and the player's place."""
import copy, os, sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import *  # noqa: E402,F401,F403
import gen_gameplay as town_kit  # noqa: E402
from parts import BULL_MOTION  # noqa: E402

SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes")


# ---------------------------------------------------------------- the course
# The ring of streets round the town's edge, run anticlockwise seen from above: east along the
# south street, north up the east one, west along the north one, south down the west one. Each
# runner keeps a lane of its own (offset outwards from the street's middle), so the four do not
# all aim at one point at each corner.
RING = 60
LANES = [-3.6, -1.2, 1.2, 3.6]
FINISH_X = 0          # the line across the south street
GRID_X = [14, 19, 14, 19]  # the start grid past the line, clear of its banner: a lap ends on the line

def route(lane):
    e = RING + LANES[lane]
    # Past the parked car on the south street's inner side, then the corners and the middles.
    return [(40, -e), (e, -e), (e, 0), (e, e), (0, e), (-e, e), (-e, 0), (-e, -e), (-30, -e)]

# Boost gates: (name, x, z, street runs along x). A gate spans the whole street, so whoever runs
# through it, wherever in its lane, passes it.
PICKUPS = [("3reward", RING, -25, False), ("5reward", 25, RING, True), ("2reward", -30, RING, True),
           ("4reward", -RING, 25, False), ("3reward", -RING, -35, False)]
PICKUP_COLOUR = {"2reward": (0.55, 0.8, 0.95), "3reward": (0.4, 0.85, 0.45), "4reward": (0.98, 0.7, 0.25),
                 "5reward": (0.95, 0.35, 0.6)}
PICKUP_VALUE = {"2reward": 5, "3reward": 10, "4reward": 15, "5reward": 20}

PLAYER_LANE = 1
# Name, lane, agent speed, looks like showroom bull k with this hide and dark colour.
RIVALS = [("Thunder", 0, 6.6, 1, (0.36, 0.2, 0.14), (0.15, 0.09, 0.05)),
          ("Diablo", 2, 7.2, 0, (0.62, 0.14, 0.12), (0.3, 0.06, 0.05)),
          ("Bravo", 3, 7.8, 2, (0.5, 0.5, 0.55), (0.22, 0.22, 0.25))]
PLAYER_NAMES = ["Dusty", "Midnight", "Golden Horn"]  # the showroom's names, by bull index
PLAYER_START_SPEED = 9

def strip_bodies(o):
    """A bull's model without its gameplay colliders and tags: the runner carries one body."""
    o = copy.deepcopy(o)
    o.pop("tag", None)
    o["components"] = [c for c in o.get("components", []) if c["type"] not in ("BoxCollider",)]
    if not o["components"]:
        del o["components"]
    o["children"] = [strip_bodies(k) for k in o.get("children", [])] if o.get("children") else []
    if not o["children"]:
        del o["children"]
    return o

def look(name, build, owner_path):
    """A bull's model as the showroom builds it, with an animator that trots its legs."""
    b = town_kit.bull(*build)
    kids = [strip_bodies(k) for k in b["children"]]
    # The model is a child of the look: the shared limb paths start there.
    legs = [owner_path + "/" + limb[len("./"):] for limb in BULL_MOTION["limbs"]]
    anim = {"type": "Animator", "defaultState": "Idle", "limbs": legs, "swingDegrees": 32, "stridesPerUnit": 0.3}
    return obj(name, comps=[anim], kids=kids)

def grid_place(lane):
    return (GRID_X[lane], 0, -(RING + LANES[lane]))

def runner_body(name, lane, speed, race, extra, kids):
    return obj(name, pos=grid_place(lane), rot=(0, 90, 0), comps=[
        {"type": "Rigidbody", "mass": 60, "isKinematic": True, "useGravity": False},
        boxcol((1.6, 1.6, 3.0), (0, 1.0, 0)),
        {"type": "NavMeshAgent", "speed": speed, "acceleration": 14, "angularSpeed": 400, "radius": 1.0,
         "height": 2.0}] + race + extra, kids=kids)

def points_of(lane):
    return ["Course/Lane%d/Point%d" % (lane, k) for k in range(len(route(lane)))]

def race_controller(lane, name, speed, player):
    c = {"type": "RaceController", "enabled": False, "Speed": speed, "ItsAPlayer": player, "BullName": name,
         "points": points_of(lane)}
    return c

def race_town():
    """The town, walkable only on the ring: the runners never leave it, and a surface over the
    ring alone builds in a fraction of the time of one over the whole town (a first race has no
    cache to read it from)."""
    t = town_kit.town()
    ground = next(k for k in t["children"] if k["name"] == "Ground")
    del ground["components"]
    w, e = 8, RING + 8
    strips = [("South", (0, -RING), (2 * e, w * 2)), ("North", (0, RING), (2 * e, w * 2)),
              ("East", (RING, 0), (w * 2, 2 * e)), ("West", (-RING, 0), (w * 2, 2 * e))]
    t["children"].insert(1, obj("RaceTrack", kids=[
        obj(n, pos=(x, -0.5, z), comps=[boxcol((sx, 1, sz), walkable=True)]) for n, (x, z), (sx, sz) in strips]))
    return t

def course():
    lanes = [obj("Lane%d" % i, kids=[obj("Point%d" % k, pos=(x, 0, z)) for k, (x, z) in enumerate(route(i))])
             for i in range(len(LANES))]
    # Grid boxes painted on the road behind the line.
    paint = []
    for i in range(len(LANES)):
        x, _, z = grid_place(i)
        paint.append(vis("Grid%d" % i, BOX, (0.95, 0.95, 0.95), (x, 0.06, z), (3.4, 0.02, 2.0)))
        paint.append(vis("GridInner%d" % i, BOX, town_kit.ASPHALT, (x + 0.1, 0.065, z), (3.0, 0.02, 1.6)))
    gates = []
    for i, (name, x, z, along_x) in enumerate(PICKUPS):
        col = PICKUP_COLOUR[name]
        trigger = boxcol((1.6, 3, 12), (0, 1.5, 0), isTrigger=True) if along_x else boxcol((12, 3, 1.6), (0, 1.5, 0), isTrigger=True)
        tokens = []
        for k, off in enumerate(LANES):
            p = (0, 1.4, off) if along_x else (off, 1.4, 0)
            tokens.append(obj("Token%d" % k, pos=p, comps=[
                {"type": "Rotator", "curve": [[0, 1, 0, 0], [1, 1, 0, 0]], "speed": 3.0}], kids=[
                vis("Disc", CYLINDER, col, (0, 0, 0), (1.1, 0.12, 1.1), rot=(90, 0, 0)),
                vis("Rim", CYLINDER, (1, 0.95, 0.7), (0, 0, 0), (1.25, 0.08, 1.25), rot=(90, 0, 0))]))
        glow = vis("Strip", BOX, col, (0, 0.07, 0), (1.2, 0.02, 12) if along_x else (12, 0.02, 1.2))
        gate = obj(name, pos=(x, 0, z), comps=[trigger, {"type": "MiniMapComponent", "icon": "map_pickup", "size": [16, 16]}],
                   kids=[glow] + tokens)
        # Gates share names, and a path finds the first of a name: each has a holder of its own.
        gates.append(obj("Gate%d" % i, kids=[gate]))
    return obj("Course", kids=lanes + [obj("GridMarks", kids=paint)]), obj("Pickups", kids=gates)

def finish():
    f = town_kit.finish_line()
    for k in f["children"]:
        if k["name"] == "FailZone":
            k["name"] = "Gate"
            k.pop("tag", None)
            k["components"].append({
                "type": "OnPlayerEnter",
                "Rankk": "Canvas/ResultsPanel/Card/PlaceBox/PlaceText",
                "TurnOnPanel": "Canvas/ResultsPanel", "TurnOffPanel": "Canvas/RacingPanel",
                "BullName": ["Canvas/ResultsPanel/Card/Row%d/Name" % i for i in range(4)]})
    f["position"] = [FINISH_X, 0, -RING]
    f["rotation"] = [0, 90, 0]
    return f

# ---------------------------------------------------------------- UI
FINISH = "FinishLine/Gate"

def call(target, component, op, arg=None):
    b = {"target": target, "component": component, "op": op}
    if arg is not None: b["arg"] = arg
    return b

def button(name, caption, binds, col, pos, size=(240, 76), anchor=(0.5, 0.5), font=32):
    return obj(name, comps=[rect(anchor, pos, size), image(col, 18), {"type": "Button", "onClick": binds}],
               kids=[label("Label", caption, font, WHITE, True, box=size)])

def toggle(op, panel): return call("RaceManager", "PanelToggle", op, panel)

def hud():
    kids = [obj("CanvasMiniMap", comps=[rect((1, 1), (-24, -24), (220, 220), pivot=(1, 1)),
                                        {"type": "MiniMapController", "worldRadius": 70, "mapSize": [220, 220],
                                         "target": "PlayerBull"},
                                        {"type": "MiniMapHider", "panels": ["Canvas/TutorialPanel", "Canvas/ResultsPanel"]}],
                kids=[label("North", "N", 22, AMBER, True, pos=(0, 96), box=(40, 30))])]

    boost = obj("BoostButton", comps=[rect((1, 0), (-60, 60), (230, 230), pivot=(1, 0)), image((0.95, 0.45, 0.2, 0.95), 115),
                                      # Greyed out until a gate gives it a boost (RewardedVideoRandom).
                                      {"type": "Button", "interactable": False,
                                       "onClick": [call("PlayerBull", "RewardedVideoRandom", "OnTapFun")]}],
                kids=[label("Label", "BOOST", 44, WHITE, True, pos=(0, 14), box=(220, 60)),
                      label("Hint", "after a gate", 20, CREAM, pos=(0, -32), box=(220, 30))])
    pause = button("PauseButton", "II", [call(FINISH, "OnPlayerEnter", "PauseIT"), toggle("Show", "Canvas/PausePanel")],
                   NAVY, (24 + 40, -24 - 40), (80, 80), anchor=(0, 1), font=36)
    legend = obj("Legend", comps=[rect((0, 0), (24, 24), (330, 150), pivot=(0, 0)), image(NAVY, 20)], kids=[
        label("Title", "Gates", 24, AMBER, True, pos=(0, 50), box=(300, 34))] + [
        obj("Gate%d" % i, comps=[rect((0, 0.5), (45 + 80 * i, -18), (66, 66)), image(PICKUP_COLOUR[n] + (1,), 33)],
            kids=[label("Value", str(PICKUP_VALUE[n]), 28, (0.1, 0.1, 0.12, 1), True, box=(66, 66))])
        for i, n in enumerate(["2reward", "3reward", "4reward", "5reward"])])
    speed = obj("SpeedBox", comps=[rect((1, 0), (-300, 60), (170, 110), pivot=(1, 0)), image(NAVY, 22),
                                   {"type": "RaceSpeedometer", "runner": "PlayerBull",
                                    "text": "Canvas/RacingPanel/SpeedBox/SpeedText"}], kids=[
        label("Caption", "SPEED", 20, AMBER, True, pos=(0, 34), box=(160, 28)),
        label("SpeedText", "0", 52, WHITE, True, pos=(0, -12), box=(160, 64))])
    kids.append(obj("RacingPanel", comps=[full()], kids=[boost, pause, legend, speed]))

    # The countdown picture: its animation starts the race when it reaches "GO!".
    kids.append(obj("Countdown", comps=[rect((0.5, 1), (0, -40), (170, 170), pivot=(0.5, 1)), image(NAVY, 85),
                                        {"type": "AnimatorGo", "AllEnable": ["PlayerBull", "Runner1", "Runner2", "Runner3"],
                                         "TutorialImagIt": "Canvas/TutorialPanel"},
                                        {"type": "RaceCountdown", "steps": ["3", "2", "1", "GO!"], "stepSeconds": 1.0,
                                         "text": "Canvas/Countdown/Number",
                                         "onEnd": [call("Canvas/Countdown", "AnimatorGo", "AllEnableStart")]}],
                     kids=[label("Number", "3", 84, GOLD, True, box=(170, 170))]))

    # The player is in but the results wait for the others.
    kids.append(obj("WaitingNote", active=False, comps=[rect((0.5, 1), (0, -40), (620, 120), pivot=(0.5, 1)), image(NAVY, 24)],
                    kids=[label("Title", "Finished!", 44, GOLD, True, pos=(0, 22), box=(600, 56)),
                          label("Line", "The results come when all four are in.", 26, CREAM, pos=(0, -28), box=(600, 40))]))
    pause_card = obj("Card", comps=[rect((0.5, 0.5), (0, 0), (640, 420)), image(NAVY, 28)], kids=[
        label("Title", "Paused", 58, AMBER, True, pos=(0, 140), box=(560, 80)),
        button("ResumeButton", "RESUME", [call(FINISH, "OnPlayerEnter", "ResumeIt"), toggle("Hide", "Canvas/PausePanel")],
               GREEN, (0, 30), (300, 84), font=36),
        button("RestartButton", "RESTART", [call(FINISH, "OnPlayerEnter", "Restartscene")], BLUE, (-150, -110), (260, 80)),
        button("HomeButton", "HOME", [call(FINISH, "OnPlayerEnter", "Homescene")], RED, (150, -110), (260, 80))])
    kids.append(obj("PausePanel", active=False, comps=[full(), image(DIM)], kids=[pause_card]))

    rows = []
    for i, place in enumerate(["1st", "2nd", "3rd", "4th"]):
        rows.append(obj("Row%d" % i, comps=[rect((0.5, 0.5), (0, 120 - 62 * i), (600, 54)),
                                          image((0.16, 0.2, 0.3, 1), 14)], kids=[
            label("Place", place, 32, GOLD if i == 0 else CREAM, True, pos=(-220, 0), box=(120, 50)),
            label("Name", "", 32, WHITE, True, pos=(60, 0), box=(420, 50))]))
    card = obj("Card", comps=[rect((0.5, 0.5), (0, 0), (760, 600)), image(NAVY, 28)], kids=[
        label("Title", "Race Results", 56, AMBER, True, pos=(0, 240), box=(700, 80))] + rows + [
        obj("PlaceBox", comps=[rect((0.5, 0.5), (0, -140), (420, 70)), image((0.98, 0.74, 0.22, 0.18), 20)], kids=[
            label("Caption", "Your place", 32, CREAM, True, pos=(-70, 0), box=(240, 60)),
            label("PlaceText", "0", 48, GOLD, True, pos=(120, 0), box=(100, 64))]),
        button("RestartButton", "RACE AGAIN", [call(FINISH, "OnPlayerEnter", "Restartscene")], BLUE, (-150, -236), (270, 80)),
        button("HomeButton", "HOME", [call(FINISH, "OnPlayerEnter", "Homescene")], RED, (150, -236), (270, 80))])
    kids.append(obj("ResultsPanel", active=False, comps=[full(), image(DIM)], kids=[card]))

    # The first-time tutorial; its close button lets time run again and closes the panel. The
    # button sits inside the card's lower edge, drawn over it.
    tut = obj("Card", comps=[rect((0.5, 0.5), (0, 0), (860, 540)), image(NAVY, 28)], kids=[
        label("Title", "How to race", 54, AMBER, True, pos=(0, 195), box=(780, 80)),
        label("Line1", "Your bull runs the course by itself.", 32, CREAM, pos=(0, 115), box=(800, 50)),
        label("Line2", "Run through a gate, then tap BOOST:", 32, CREAM, pos=(0, 65), box=(800, 50)),
        label("Line3", "the gate's number becomes your speed.", 32, CREAM, pos=(0, 15), box=(800, 50)),
        label("Line4", "A boost fades as you run. Be first across the line!", 28, GOLD, pos=(0, -45), box=(800, 50))])
    close = obj("CloseButton", comps=[rect((0.5, 0.5), (0, -185), (300, 84)), image(GREEN, 18),
                                      {"type": "Button", "onClick": [call("Canvas/TutorialPanel/CloseButton", "NewCodeGamePlay",
                                                                          "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAStart")]},
                                      {"type": "NewCodeGamePlay"}],
                kids=[label("Label", "GOT IT", 36, WHITE, True, box=(300, 84))])
    kids.append(obj("TutorialPanel", active=False, comps=[full(), image(DIM)], kids=[tut, close]))
    return obj("Canvas", comps=[{"type": "Canvas", "referenceResolution": [1280, 720], "sortOrder": 10}], kids=kids)

# ---------------------------------------------------------------- runners
def runners():
    all_runners = ["PlayerBull", "Runner1", "Runner2", "Runner3"]
    looks = [look("Look%d" % b[0], b, "PlayerBull/Look%d" % b[0]) for b in town_kit.BULLS]
    player = runner_body("PlayerBull", PLAYER_LANE, PLAYER_START_SPEED,
                         [race_controller(PLAYER_LANE, PLAYER_NAMES[0], PLAYER_START_SPEED, True)], [
        {"type": "RewardedVideoRandom", "RewardedInt": 0, "PrefsString": "Coins", "Rccontroler": all_runners,
         "boostButton": "Canvas/RacingPanel/BoostButton"},
        {"type": "RaceBullChoice", "runner": "PlayerBull", "looks": ["PlayerBull/" + l["name"] for l in looks],
         "names": PLAYER_NAMES},
        {"type": "RaceAutopilot", "boostButton": "Canvas/RacingPanel/BoostButton",
         "pickups": ["Pickups/Gate%d/%s" % (i, n) for i, (n, _, _, _) in enumerate(PICKUPS)],
         "tutorialCloseButton": "Canvas/TutorialPanel/CloseButton"},
        {"type": "MiniMapComponent", "icon": "map_bull", "size": [26, 26], "rotateWithObject": True}], looks)
    out = [player]
    for i, (name, lane, speed, k, hide, dark) in enumerate(RIVALS):
        build = list(town_kit.BULLS[k])
        build[1], build[2] = hide, dark
        rname = "Runner%d" % (i + 1)
        out.append(runner_body(rname, lane, speed, [race_controller(lane, name, 0, False)], [
            {"type": "MiniMapComponent", "icon": "map_runner", "size": [22, 22], "rotateWithObject": True}],
            [look("Look", build, rname + "/Look")]))
    return out

def main():
    course_obj, pickups = course()
    objects = [
        {"template": "SoundManager"},
        obj("RaceManager", comps=[{"type": "PanelToggle"},
                                  {"type": "RaceWaitingNote", "racingPanel": "Canvas/RacingPanel",
                                   "resultsPanel": "Canvas/ResultsPanel", "note": "Canvas/WaitingNote"}]),
        obj("Directional Light", pos=(0, 30, 0), rot=(52, -35, 0), comps=[
            {"type": "Light", "color": [1, 0.96, 0.88], "intensity": 1.1, "ambient": [0.42, 0.45, 0.52]}]),
        obj("Main Camera", pos=(7, 7, -58.8), rot=(22, 90, 0), comps=[
            {"type": "Camera", "fieldOfView": 60, "farClip": 400, "clearColor": [0.55, 0.76, 0.95, 1], "depth": 1},
            {"type": "CameraControl", "lookSmooth": 0.12, "offsetFromTarget": [0, 7, -12], "target": "PlayerBull"}]),
        obj("ChaseCamera", pos=(7, 4, -58.8), comps=[
            {"type": "Camera", "fieldOfView": 60, "farClip": 400, "depth": 0, "clearColor": [0.55, 0.76, 0.95, 1]},
            {"type": "VehicleCamera", "smooth": 0.3, "distance": 10, "height": 2, "Angle": 15, "target": "PlayerBull"}]),
        race_town(),
        course_obj,
        pickups,
        finish(),
    ] + runners() + [hud()]
    write_scene(os.path.join(SCENES, "RacingMode.json"), objects,
                ("PauseButton", "ResumeButton", "CloseButton"))

if __name__ == "__main__":
    main()
