"""The menu's cross-promotion: the "More Games" panel (one promoted app with its icon, title and
buttons) and the native-advert card on the level selection. gen_home.py hands over its helpers
and the objects to extend; the handlers sit on an object of their own that is always active, so
they show the cached list as soon as the menu starts, with the panels still closed."""

MORE = "Canvas/MoreGamesPanel"
NATIVE = "Canvas/LevelSelectionPanel/NativeAd"

def find(o, name):
    for c in o.get("children", []):
        if c["name"] == name:
            return c
    raise KeyError(name)

def extend(kit, canvas, main_panel, level_panel):
    obj, rt, img, txt, button, textbox, toggle, mm = (kit[k] for k in (
        "obj", "rt", "img", "txt", "button", "textbox", "toggle", "mm"))
    GOLD, WHITE, MUTED, DARK, AMBER, GREEN, SURFACE, SURFACE2, DIM, TRACK, STRETCH = (kit[k] for k in (
        "GOLD", "WHITE", "MUTED", "DARK", "AMBER", "GREEN", "SURFACE", "SURFACE2", "DIM", "TRACK", "STRETCH"))

    # The main panel's button opens the panel, with the one click the menu's own action made; the
    # promoted app's buttons click through the menu's action and get their store page in code.
    more_button = find(main_panel, "MoreGamesButton")
    more_button["components"][-1]["onClick"] = [toggle("Show", MORE)]

    panel = obj("MoreGamesPanel", [rt(**STRETCH)], [
        obj("Dim", [rt(**STRETCH), img(DIM)]),
        obj("Card", [rt((0, 0), (700, 470)), img(SURFACE, 24)], [
            textbox("Title", "More Games", (0, 185), (600, 70), 52, GOLD, True),
            obj("IconFrame", [rt((-170, 20), (220, 220)), img(TRACK, 30)], [
                obj("Icon", [rt((0, 0), (200, 200)), img(WHITE, 0)])]),
            textbox("AppTitle", "", (130, 80), (360, 60), 38, WHITE, True),
            textbox("Tagline", "Another game from the makers of Hornstorm.", (130, 20), (360, 70), 24, MUTED),
            button("PlayBtn", "Play Now", (130, -55), (300, 76), GREEN, [mm("MoreGame")], WHITE, 34),
            button("OkBtn", "OK", (-130, -175), (230, 68), AMBER, [toggle("Hide", MORE)], DARK, 30),
            button("CloseButton", "Close", (130, -175), (230, 68), SURFACE2, [toggle("Hide", MORE)], font=30),
        ]),
    ], active=False)
    # Over every other panel but the loading screen.
    kids = canvas["children"]
    kids.insert(next(i for i, k in enumerate(kids) if k["name"] == "LoadingPanel"), panel)

    # A house advert beside the level grid: shown like any advert, with its "AD" badge once the
    # handler has an app to open.
    # The handler shows the play button's first child: the badge goes before the label.
    play = button("PlayBtn", "Play", (60, -24), (170, 48), GREEN, [mm("MoreGame")], WHITE, 26)
    # It sits in the card's top left corner, over the icon's, clear of the button it belongs to.
    play["children"].insert(0, obj("AdBadge", [rt((-204, 72), (42, 24)), img(GOLD, 8)], [
        obj("Label", [rt(**STRETCH), txt("AD", 18, DARK, True)])], active=False))
    level_panel["children"].append(
        obj("NativeAd", [rt((-190, 90), (340, 124), (1, 0)), img(TRACK, 18)], [
            obj("Icon", [rt((-105, 0), (100, 100)), img(WHITE, 0)]),
            textbox("AppTitle", "", (60, 26), (210, 40), 22, WHITE, True, align=0),
            play,
        ]))

    return obj("CrossPromo", [
        {"type": "SelfCrossPromotionHandler", "bundleFolder": "promo/more_apps",
         "PromoImage": MORE + "/Card/IconFrame/Icon", "PlayBtn": MORE + "/Card/PlayBtn",
         "OkBtn": MORE + "/Card/OkBtn", "TitleText": MORE + "/Card/AppTitle"},
        {"type": "NativeAdsHandler", "bundleFolder": "promo/native_ads",
         "PromoImage": NATIVE + "/Icon", "PlayBtn": NATIVE + "/PlayBtn", "TitleText": NATIVE + "/AppTitle"},
        {"type": "test"},
    ])
