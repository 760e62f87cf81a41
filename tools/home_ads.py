"""Advert wiring of the menu scene: the scene's ad controller, the coin store's watch buttons
(a pack is credited only when its advert pays its reward), the medium rectangle on the quit
question, and the ads test screen with the second banner's controls (reached from settings)."""
from scenekit import find, component

CONTROLLER = "AdsController"
STORE = "Canvas/StorePanel"
TEST = "Canvas/AdsTestPanel"

def wire(objects, ui):
    """ui: the menu generator's own constructors (panel, overlay, button, textbox, bind, colours)."""
    objects.append({"name": CONTROLLER, "components": [{"type": "GoogleAdsPlugin"}]})
    component(find(objects, "MenuController"), "MainMenu")["GpPlugin"] = CONTROLLER

    store = find(objects, STORE)
    store["components"].append({"type": "CoinPackAdvert", "store": STORE, "adController": CONTROLLER})
    for n in (1, 2, 3):
        watch = component(find(objects, STORE + "/Card/Pack%d/WatchButton" % n), "Button")
        watch["onClick"] = [ui["bind"](STORE, "CoinPackAdvert", "WatchPack", n)]

    find(objects, "Canvas/QuitPanel")["components"].append({"type": "MeduimAdShower"})

    bind, button, textbox = ui["bind"], ui["button"], ui["textbox"]
    def relay(op): return bind(TEST, "BannerTestButtons", op)
    test = ui["overlay"]("AdsTestPanel", (700, 420), [
        textbox("Title", "Advert test", (0, 150), (600, 70), 48, ui["GOLD"], True),
        textbox("Note", "The second banner shows at the top centre.", (0, 95), (620, 40), 24, ui["MUTED"]),
        button("ShowBannerButton", "Show banner", (-170, 20), (300, 68), ui["GREEN"], [relay("ShowBanner")], font=28),
        button("HideBannerButton", "Hide banner", (170, 20), (300, 68), ui["RED"], [relay("HideBannerT")], font=28),
        button("LogHideButton", "Hide (log only)", (-170, -70), (300, 68), ui["SLATE"], [relay("HideBanner")], font=28),
        button("GamePlayButton", "Play a mission", (170, -70), (300, 68), ui["SLATE"],
               [bind(TEST, "AdsTestScreen", "BtnGamePlay")], font=28),
        button("CloseButton", "Close", (0, -160), (220, 64), ui["AMBER"],
               [bind("MenuController", "PanelToggle", "Hide", TEST)], ui["DARK"]),
    ], comps=[{"type": "AdsTestScreen", "MainMenuPannel": "Canvas/MainPanel", "selectionPannel": "Canvas/ModePanel"},
              {"type": "BannerTestButtons"}])
    canvas = find(objects, "Canvas")
    # Before the loading panel, which must cover everything.
    canvas["children"].insert(len(canvas["children"]) - 1, test)
    # A developer's screen: players never see its button (the game shows it with --dev).
    devButton = button("AdsTestButton", "Ads test", (255, -180), (170, 56), ui["SURFACE2"],
                       [bind("MenuController", "PanelToggle", "Show", TEST)], font=24)
    devButton["components"].append({"type": "DeveloperOnly"})
    find(objects, "Canvas/SettingsPanel/Card")["children"].append(devButton)
