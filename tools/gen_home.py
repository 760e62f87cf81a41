#!/usr/bin/env python3
"""Writes content/scenes/Home.json: the menu scene's panels, showroom, level buttons and store."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scenekit import write_scene  # noqa: E402
import home_rewards  # noqa: E402
import home_ads  # noqa: E402
from home_showroom import showroom_objects  # noqa: E402

# ---- palette
BG = [0.11, 0.13, 0.19, 1]
SURFACE = [0.17, 0.2, 0.28, 1]
SURFACE2 = [0.22, 0.26, 0.35, 1]
DIM = [0.03, 0.04, 0.07, 0.72]
AMBER = [0.96, 0.62, 0.18, 1]
SLATE = [0.29, 0.38, 0.55, 1]
GREEN = [0.27, 0.66, 0.4, 1]
RED = [0.8, 0.3, 0.27, 1]
GOLD = [0.98, 0.79, 0.3, 1]
WHITE = [0.96, 0.96, 0.98, 1]
MUTED = [0.7, 0.74, 0.82, 1]
DARK = [0.12, 0.1, 0.08, 1]
TRACK = [0.08, 0.09, 0.13, 1]

def rt(pos=(0, 0), size=(100, 100), amin=(0.5, 0.5), amax=None, pivot=None):
    d = {"type": "RectTransform"}
    if amax is None: amax = amin
    if tuple(amin) != (0.5, 0.5): d["anchorMin"] = list(amin)
    if tuple(amax) != (0.5, 0.5): d["anchorMax"] = list(amax)
    if pivot is not None: d["pivot"] = list(pivot)
    d["sizeDelta"] = list(size)
    if tuple(pos) != (0, 0): d["anchoredPosition"] = list(pos)
    return d

STRETCH = dict(pos=(0, 0), size=(0, 0), amin=(0, 0), amax=(1, 1))

def img(color, radius=0, **kw):
    d = {"type": "Image", "color": color}
    if radius: d["cornerRadius"] = radius
    d.update(kw)
    return d

def txt(s, size=32, color=WHITE, bold=False, align=None):
    d = {"type": "Text", "text": s, "fontSize": size, "color": color}
    if bold: d["bold"] = True
    if align is not None: d["alignment"] = align
    return d

def obj(name, comps=None, children=None, active=True):
    o = {"name": name}
    if not active: o["active"] = False
    o["components"] = comps or []
    if children: o["children"] = children
    return o

def bind(target, comp, op, arg=None):
    b = {"target": target, "component": comp, "op": op}
    if arg is not None: b["arg"] = arg
    return b

def label(s, size=32, color=WHITE, name="Label", bold=True):
    return obj(name, [rt(**STRETCH), txt(s, size, color, bold)])

def button(name, text, pos, size, color, binds, text_color=WHITE, font=32, amin=(0.5, 0.5), extra=None,
           label_name="Label", active=True):
    children = [label(text, font, text_color, label_name)] + (extra or [])
    return obj(name, [rt(pos, size, amin), img(color, 14), {"type": "Button", "onClick": binds}], children, active)

def textbox(name, s, pos, size, font=32, color=WHITE, bold=False, amin=(0.5, 0.5), align=None):
    return obj(name, [rt(pos, size, amin), txt(s, font, color, bold, align)])

def panel(name, comps, children, active=False):
    return obj(name, [rt(**STRETCH)] + comps, children, active)

def overlay(name, card_size, card_children, comps=None, active=False):
    return panel(name, comps or [], [
        obj("Dim", [rt(**STRETCH), img(DIM)]),
        obj("Card", [rt((0, 0), card_size), img(SURFACE, 24)], card_children),
    ], active)

def coins_badge(text_name="CoinsText", pos=(-150, -50), amin=(1, 1)):
    return obj("CoinsBadge", [rt(pos, (250, 64), amin), img(TRACK, 32)], [
        obj("CoinIcon", [rt((-88, 0), (42, 42)), img(GOLD, 21)]),
        obj(text_name, [rt((24, 0), (170, 56)), txt("0", 34, GOLD, True, 0)]),
    ])

MENU = "MenuController"
def mm(op, arg=None): return bind(MENU, "MainMenu", op, arg)
def toggle(op, path): return bind(MENU, "PanelToggle", op, path)

# ---------------- main panel
main_panel = panel("MainPanel", [
    {"type": "PromoAdsRemove", "promotionalImage": "Canvas/RemoveAdsPromo", "isRemoveAds": True}], [
    textbox("Title", "HORNSTORM", (0, -120), (700, 120), 96, GOLD, True, (0.5, 1)),
    textbox("Subtitle", "Charge. Knock. Repeat.", (0, -212), (700, 50), 32, MUTED, False, (0.5, 1)),
    coins_badge(),
    button("RemoveAdsButton", "Remove Ads", (140, -50), (240, 64), RED, [toggle("Show", "Canvas/RemoveAdsPromo")],
           font=28, amin=(0, 1)),
    button("PlayButton", "PLAY", (0, 30), (380, 120), AMBER, [mm("Play")], DARK, 60),
    button("StoreButton", "Coin Store", (-260, -110), (230, 72), SLATE, [mm("OpenStore")]),
    button("SettingsButton", "Settings", (0, -110), (230, 72), SLATE, [mm("OpenSettings")]),
    button("SpinButton", "Spin & Win", (260, -110), (230, 72), SLATE,
           [toggle("Show", "SpinCanvas"), toggle("Hide", "Canvas")]),
    button("RateButton", "Rate Us", (-375, -220), (220, 62), SURFACE2, [mm("RateUs")], font=28),
    button("ShareButton", "Share", (-125, -220), (220, 62), SURFACE2, [mm("ShareCode")], font=28),
    button("MoreGamesButton", "More Games", (125, -220), (220, 62), SURFACE2, [mm("MoreGame")], font=28),
    button("FreeCoinsButton", "Free Coins", (375, -220), (220, 62), GREEN, [mm("RewardedAd")], font=28),
    button("QuitButton", "Quit", (100, 50), (160, 60), RED, [mm("Quit")], font=28, amin=(0, 0)),
], active=True)

# ---------------- mode choice
def mode_card(name, title, desc, x, color, binds):
    return obj(name, [rt((x, 10), (330, 300)), img(color, 24), {"type": "Button", "onClick": binds}], [
        obj("Label", [rt((0, 40), (300, 70)), txt(title, 46, WHITE, True)]),
        obj("Description", [rt((0, -50), (300, 40)), txt(desc, 24, WHITE)])])

mode_panel = panel("ModePanel", [], [
    textbox("Title", "Choose a mode", (0, -90), (900, 90), 64, GOLD, True, (0.5, 1)),
    mode_card("FreeModeButton", "Free Mode", "90 seconds, free roam", -370, SLATE,
              [mm("SelectMode", 0)]),
    mode_card("ChallengeModeButton", "Challenge", "15 levels to beat", 0, AMBER,
              [mm("SelectMode", 1)]),
    mode_card("RacingModeButton", "Racing", "Four bulls, one course", 370, GREEN,
              [mm("OpenthirdMode")]),
    button("BackButton", "Back", (110, 50), (180, 64), SURFACE2, [mm("BackFromModeSelection")], amin=(0, 0)),
])

# ---------------- showroom
def leg(n, x, color):
    return obj("Leg%d" % n, [rt((x, -85), (26, 80)), img(color, 8)])

# The bull itself stands on the 3D stage behind the panel (tools/home_showroom.py); the marker
# is its place and name on the panel.
def bull_model(i, name, active):
    return obj("Bull%d" % i, [rt((-250, 40), (440, 300))], [
        textbox("Name", name, (0, -185), (420, 50), 36, WHITE, True),
    ], active)

def stat(name, y, color):
    return obj(name + "Stat", [rt((300, y), (420, 70))], [
        textbox("Label", name, (0, 20), (420, 30), 26, MUTED, True, align=0),
        obj("Track", [rt((0, -14), (420, 24)), img(TRACK, 12)], [
            obj("Fill", [rt(**STRETCH), img(color, 12, fillMethod=1, fillAmount=0)])]),
    ])

SHOW = "Canvas/BullSelectionPanel"
def bs(op): return bind(SHOW, "BullSelection", op)

bull_panel = panel("BullSelectionPanel", [
    {"type": "BullSelection",
     "bulls": [SHOW + "/Bull0", SHOW + "/Bull1", SHOW + "/Bull2"],
     "selectButton": SHOW + "/SelectButton", "buyButton": SHOW + "/BuyButton",
     "modeSelectionPanel": "Canvas/ModePanel", "levelSelectionPanel": "Canvas/LevelSelectionPanel",
     "notEnoughCashPanel": SHOW + "/NotEnoughCash", "storePanel": "Canvas/StorePanel",
     "loadingPanel": "Canvas/LoadingPanel",
     "nextButton": SHOW + "/NextButton", "prevButton": SHOW + "/PrevButton",
     "powerFillBar": SHOW + "/PowerStat/Track/Fill", "staminaFillBar": SHOW + "/StaminaStat/Track/Fill",
     "speedFillBar": SHOW + "/SpeedStat/Track/Fill",
     "priceText": SHOW + "/BuyButton/PriceText", "coinsText": SHOW + "/CoinsBadge/CoinsText",
     "prices": [0, 2000, 5000],
     "power": [0.45, 0.7, 0.92], "stamina": [0.55, 0.62, 0.85], "speed": [0.5, 0.74, 0.88]}], [
    textbox("Title", "Showroom", (0, -70), (600, 80), 60, GOLD, True, (0.5, 1)),
    coins_badge(),
    bull_model(0, "Dusty", True),
    bull_model(1, "Midnight", False),
    bull_model(2, "Golden Horn", False),
    # The arrows flank the bull's name under its turntable: they belong to the bull, not the stats.
    button("PrevButton", "<", (-430, -145), (72, 64), SLATE, [bs("Previous")], font=44),
    button("NextButton", ">", (-70, -145), (72, 64), SLATE, [bs("Next")], font=44),
    stat("Power", 150, [0.93, 0.42, 0.25, 1]),
    stat("Stamina", 60, [0.35, 0.78, 0.45, 1]),
    stat("Speed", -30, [0.3, 0.62, 0.95, 1]),
    button("BackButton", "Back", (110, 50), (180, 64), SURFACE2, [bs("Back")], amin=(0, 0)),
    button("StoreButton", "Get Coins", (300, -160), (220, 64), SLATE, [bs("OpenStore")], font=28),
    button("SelectButton", "Select", (-190, 70), (300, 88), GREEN, [bs("Continue")], WHITE, 40, amin=(1, 0)),
    button("BuyButton", "Buy: 2000", (-190, 70), (300, 88), AMBER, [bs("BuyBull")], DARK, 40, amin=(1, 0),
           label_name="PriceText", active=False),
    overlay("NotEnoughCash", (620, 320), [
        textbox("Title", "Not enough coins", (0, 95), (560, 60), 44, GOLD, True),
        textbox("Message", "Win missions or visit the coin store.", (0, 25), (560, 60), 26, MUTED),
        button("GetCoinsButton", "Get Coins", (-140, -90), (230, 70), SLATE,
               [bs("CloseNotEnoughCashPanel"), bs("OpenStore")]),
        button("OkButton", "OK", (140, -90), (230, 70), AMBER, [bs("CloseNotEnoughCashPanel")], DARK),
    ]),
])

# ---------------- level selection
LVL = "Canvas/LevelSelectionPanel"
def padlock():
    """A small padlock in the button's top right corner: a shackle of three bars over a body."""
    ink = [0.12, 0.13, 0.18, 1]
    return obj("Lock", [rt((52, 34), (26, 32))], [
        obj("ShackleLeft", [rt((-7, 7), (4, 14)), img(ink)]),
        obj("ShackleRight", [rt((7, 7), (4, 14)), img(ink)]),
        obj("ShackleTop", [rt((0, 13), (18, 5)), img(ink, 2)]),
        obj("Body", [rt((0, -6), (24, 18)), img(ink, 4)]),
    ], active=False)

level_buttons = []
for i in range(15):
    col, row = i % 5, i // 5
    path = LVL + "/Level%d" % (i + 1)
    b = button("Level%d" % (i + 1), str(i + 1), (-340 + 170 * col, 130 - 140 * row), (140, 110),
               AMBER, [bind(LVL, "LevelSelection", "SelectLevel", i)], DARK, 48, extra=[padlock()])
    # A closed level shows its lock and, pressed, says which level opens it.
    b["components"].append({"type": "LevelLock", "level": i, "lockIcon": path + "/Lock",
                            "hint": LVL + "/LockedHint"})
    level_buttons.append(b)
level_panel = panel("LevelSelectionPanel", [
    {"type": "LevelSelection", "bullSelectionPanel": SHOW, "loadingPanel": "Canvas/LoadingPanel",
     "levelButtons": [LVL + "/Level%d" % (i + 1) for i in range(15)]}], [
    textbox("Title", "Choose a level", (0, -70), (900, 80), 60, GOLD, True, (0.5, 1)),
    *level_buttons,
    obj("LockedHint", [rt((0, 50), (540, 56), (0.5, 0)), img(TRACK, 28), txt("", 26, WHITE, True)], active=False),
    button("BackButton", "Back", (110, 50), (180, 64), SURFACE2, [bind(LVL, "LevelSelection", "Back")], amin=(0, 0)),
])

# ---------------- coin store
STORE = "Canvas/StorePanel"
def pack(n, x, coins, desc, progress_name):
    # The watch button keeps a margin inside the pack, as the coin does at the top.
    return obj("Pack%d" % n, [rt((x, 5), (280, 350)), img(SURFACE2, 20)], [
        obj("Coin", [rt((0, 125), (64, 64)), img(GOLD, 32)]),
        textbox("Amount", str(coins), (0, 57), (260, 60), 52, GOLD, True),
        textbox("Unit", "coins", (0, 14), (260, 30), 24, MUTED),
        textbox("Description", desc, (0, -24), (260, 40), 24, WHITE),
        textbox(progress_name, "0 / 1", (0, -62), (260, 36), 30, WHITE, True),
        button("WatchButton", "Watch", (0, -123), (200, 56), GREEN,
               [bind(STORE, "IAPPanel", "RewardCoinPack%d" % n), mm("RewardedAd")], font=28),
    ])

store_panel = panel("StorePanel", [
    {"type": "IAPPanel", "coinsText": STORE + "/Card/CoinsBadge/CoinsText",
     "reward1Text": STORE + "/Card/Pack1/Progress1", "reward2Text": STORE + "/Card/Pack2/Progress2",
     "reward3Text": STORE + "/Card/Pack3/Progress3"}], [
    obj("Dim", [rt(**STRETCH), img(DIM)]),
    obj("Card", [rt((0, 0), (1000, 580)), img(SURFACE, 24)], [
        textbox("Title", "Coin Store", (0, 240), (400, 70), 52, GOLD, True),
        coins_badge(pos=(-150, -50)),
        pack(1, -320, 300, "for every advert", "Progress1"),
        pack(2, 0, 1500, "after 3 adverts", "Progress2"),
        pack(3, 320, 3000, "after 5 adverts", "Progress3"),
        button("BackButton", "Back", (0, -235), (220, 64), SLATE, [bind(STORE, "IAPPanel", "Back")]),
    ]),
])

# ---------------- settings
SET = "Canvas/SettingsPanel"
def quality(name, text, x, op):
    return button(name, text, (x, 55), (180, 64), SURFACE2, [bind(SET, "Settings", op)], font=28, extra=[
        obj("Mark", [rt((0, -42), (140, 8)), img(AMBER, 4)])])

settings_panel = panel("SettingsPanel", [
    {"type": "Settings", "lowQualityImage": SET + "/Card/LowButton/Mark",
     "mediumQualityImage": SET + "/Card/MediumButton/Mark", "highQualityImage": SET + "/Card/HighButton/Mark",
     "soundOnSprite": SET + "/Card/SoundButton/On", "soundOffSprite": SET + "/Card/SoundButton/Off"}], [
    obj("Dim", [rt(**STRETCH), img(DIM)]),
    obj("Card", [rt((0, 0), (720, 470)), img(SURFACE, 24)], [
        textbox("Title", "Settings", (0, 185), (600, 70), 52, GOLD, True),
        textbox("QualityLabel", "Quality", (0, 115), (600, 40), 28, MUTED, True),
        quality("LowButton", "Low", -210, "SetLowQuality"),
        quality("MediumButton", "Medium", 0, "SetMediumQuality"),
        quality("HighButton", "High", 210, "SetHighQuality"),
        textbox("SoundLabel", "Sound", (0, -30), (600, 40), 28, MUTED, True),
        obj("SoundButton", [rt((0, -85), (240, 64)), img(SLATE, 14),
                            {"type": "Button", "onClick": [bind(SET, "Settings", "SetSound")]}], [
            label("Sound: On", 30, WHITE, "On"),
            obj("Off", [rt(**STRETCH), txt("Sound: Off", 30, MUTED, True)], active=False)]),
        button("CloseButton", "Close", (0, -180), (220, 64), AMBER, [mm("CloseSettings")], DARK),
    ]),
])

# ---------------- quit, promotion, loading
quit_panel = overlay("QuitPanel", (640, 320), [
    textbox("Question", "Leave Hornstorm?", (0, 70), (560, 70), 48, GOLD, True),
    button("YesButton", "Yes", (-140, -70), (230, 72), RED, [mm("QuitYes")]),
    button("NoButton", "No", (140, -70), (230, 72), SLATE, [mm("QuitNo")]),
])

promo_panel = overlay("RemoveAdsPromo", (680, 420), [
    textbox("Title", "No more adverts", (0, 140), (600, 70), 50, GOLD, True),
    textbox("Message", "Charge through missions without a break.", (0, 60), (600, 50), 26, WHITE),
    textbox("Note", "Removing adverts arrives in a later update.", (0, 10), (600, 40), 24, MUTED),
    button("CloseButton", "Close", (0, -130), (240, 72), AMBER,
           [bind("Canvas/MainPanel", "PromoAdsRemove", "ClosePromo")], DARK),
])

loading_panel = panel("LoadingPanel", [{"type": "LoadingBar", "fill": "Canvas/LoadingPanel/Bar/Fill", "seconds": 4.5}], [
    obj("Background", [rt(**STRETCH), img(BG)]),
    textbox("Title", "Loading...", (0, 60), (800, 80), 56, GOLD, True),
    obj("Bar", [rt((0, -20), (640, 28)), img(TRACK, 14)], [
        obj("Fill", [rt(**STRETCH), img(AMBER, 14, fillMethod=1, fillAmount=0)])]),
    textbox("Tip", "Tip: hit them head first - that is where the horns are.", (0, -90), (900, 40), 26, MUTED),
])

canvas = obj("Canvas", [{"type": "Canvas", "referenceResolution": [1280, 720]}], [
    # The background is the camera's clear colour, so the showroom's stage shows through.
    obj("Glow", [rt((0, 60), (1100, 420)), img([0.16, 0.19, 0.27, 1], 210)]),
    main_panel, mode_panel, bull_panel, level_panel, store_panel, settings_panel, quit_panel, promo_panel,
    loading_panel,
])

# ---------------- rewards: daily reward, gift and the prize wheel's spin canvas (home_rewards.py)
home_rewards.extend(main_panel, canvas)
spin_canvas = home_rewards.spin_canvas()

controller = obj(MENU, [
    {"type": "MainMenu", "mainPanel": "Canvas/MainPanel", "modePanel": "Canvas/ModePanel",
     "bullSelectionPanel": SHOW, "storePanel": STORE, "settingsPanel": SET,
     "removeAdsButton": "Canvas/MainPanel/RemoveAdsButton", "coinsText": "Canvas/MainPanel/CoinsBadge/CoinsText",
     "quitPanel": "Canvas/QuitPanel",
     "ADsButton": ["Canvas/MainPanel/MoreGamesButton", "Canvas/ModePanel/BackButton"],
     "Maincanvas": "Canvas", "SpinCanvas": "SpinCanvas"},
    {"type": "PanelToggle"}])

scene = {"objects": [{"template": "SoundManager"}, controller, canvas, spin_canvas, home_rewards.controller()] +
         showroom_objects(SHOW, BG, ["Canvas/Glow"])}
import home_promo  # noqa: E402
scene["objects"].append(home_promo.extend(globals(), canvas, main_panel, level_panel))
home_ads.wire(scene["objects"], globals())

home_rewards.write_templates(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "templates"))
path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "scenes", "Home.json")
write_scene(path, scene["objects"], ("BackButton", "CloseButton", "NoButton"))
print(sum(1 for _ in open(path)), "lines")
