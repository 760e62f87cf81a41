"""Advert wiring of the gameplay scene: the scene's ad controller, and the medium rectangle on the
panels that have room for it (pause, mission complete, mission failed)."""
from scenekit import find, component, obj

CONTROLLER = "AdsController"
MREC_PANELS = ("Canvas/PausePanel", "Canvas/MissionCompletePanel", "Canvas/MissionFailPanel")

def wire(objects):
    objects.append(obj(CONTROLLER, comps=[{"type": "GoogleAdsPlugin", "GamePlay": True}]))
    component(find(objects, "GameManager"), "GameManager")["GpPlugin"] = CONTROLLER
    for path in MREC_PANELS:
        find(objects, path)["components"].append({"type": "MeduimAdShower"})
    # The cards stay centred: while the medium rectangle shows, the UI is laid out clear of it.
