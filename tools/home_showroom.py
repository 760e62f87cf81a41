"""The menu's 3D showroom: a camera and a sun lit like the town, and a turntable carrying the three
bulls' models, placed to sit behind the showroom panel's bull marker (left of centre). The
ShowroomStage shows the model of the marker that is active and hides the menu's glow over it."""
from scenekit import CYLINDER, obj, vis
from parts import BULL_MOTION, BULLS, bull_model

STAGE = "Showroom/Turntable"

def showroom_objects(panel, clear, backdrop):
    bulls = []
    for index, hide, dark, horn, size, _, _ in BULLS:
        m = bull_model(hide, dark, horn, size)
        m["name"] = "Bull%d" % index
        # Turned about its middle, head included.
        m["position"] = [0, 0.12, -0.3]
        base = STAGE + "/Bull%d/" % index
        m["components"] = [{"type": "Animator", "defaultState": "Idle", "head": base + "HeadPivot",
                            "body": base + "Body",
                            "limbs": [base + p.split("/")[-1] for p in BULL_MOTION["limbs"]]}]
        bulls.append(m)
    stage = obj("Turntable", pos=(-3.0, -0.85, 0), active=False, kids=[
        vis("Plinth", CYLINDER, (0.2, 0.23, 0.31), (0, -0.2, 0), (4.3, 0.2, 4.3)),
        vis("Disc", CYLINDER, (0.33, 0.37, 0.47), (0, 0.06, 0), (4.0, 0.06, 4.0))] + bulls)
    return [
        obj("ShowroomCamera", pos=(0, 2.1, -12), rot=(10, 0, 0), comps=[
            {"type": "Camera", "fieldOfView": 40, "farClip": 60, "clearColor": clear, "depth": 1}]),
        obj("Directional Light", pos=(0, 30, 0), rot=(52, -35, 0), comps=[
            {"type": "Light", "color": [1, 0.96, 0.88], "intensity": 1.1, "ambient": [0.42, 0.45, 0.52]}]),
        obj("Showroom", comps=[{"type": "ShowroomStage", "selection": panel, "turntable": STAGE,
                                "models": [STAGE + "/Bull%d" % b[0] for b in BULLS], "backdrop": backdrop}],
            kids=[stage]),
    ]
