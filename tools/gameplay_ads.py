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
    # The medium rectangle sits at the bottom left; the completion card moves clear of it so its
    # restart button stays whole.
    card = component(find(objects, "Canvas/MissionCompletePanel/Card"), "RectTransform")
    card["anchoredPosition"] = [90, 0]
