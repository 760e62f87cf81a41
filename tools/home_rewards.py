"""The menu scene's rewards: the daily reward panel, the prize wheel's spin canvas and the random
gift, with their entry buttons on the main panel. gen_home.py calls extend(), spin_canvas(),
controller() and write_templates()."""
from scenekit import obj, rect, image, text, write_template

GOLD = [0.98, 0.79, 0.3, 1]
AMBER = [0.96, 0.62, 0.18, 1]
GREEN = [0.27, 0.66, 0.4, 1]
RED = [0.86, 0.26, 0.24, 1]
SLATE = [0.29, 0.38, 0.55, 1]
SURFACE = [0.17, 0.2, 0.28, 1]
SURFACE2 = [0.22, 0.26, 0.35, 1]
BG = [0.11, 0.13, 0.19, 1]
DIM = [0.03, 0.04, 0.07, 0.72]
WHITE = [0.96, 0.96, 0.98, 1]
MUTED = [0.7, 0.74, 0.82, 1]
DARK = [0.12, 0.1, 0.08, 1]
GEM = [0.66, 0.42, 0.92, 1]
METAL = [0.68, 0.74, 0.8, 1]
PLAIN = [1, 1, 1, 1]  # an image that shows its sprite's colour

MENU = "MenuController"
REWARDS = "Rewards"
DAILY = "Canvas/DailyRewardsPanel"
GIFT = "Canvas/GiftPanel"
SPIN = "SpinCanvas"
WHEEL = SPIN + "/WheelRoot"
WHEEL_PARTS = ("Wheel", "Pointer")  # the wheel root's children: what turns, and what it stops under


def bind(target, comp, op, arg=None):
    b = {"target": target, "component": comp, "op": op}
    if arg is not None:
        b["arg"] = arg
    return b


def show(path): return bind(MENU, "PanelToggle", "Show", path)
def hide(path): return bind(MENU, "PanelToggle", "Hide", path)
def stretch(): return rect((0, 0), (0, 0), (0, 0), amax=(1, 1))


def box(name, s, pos, size, font, col=WHITE, bold=False, anchor=(0.5, 0.5)):
    return obj(name, comps=[rect(anchor, pos, size), text(s, font, col, bold)])


def button(name, s, pos, size, col, binds, text_col=WHITE, font=30, anchor=(0.5, 0.5), kids=(), active=None,
           comps=()):
    return obj(name, active=active, comps=[rect(anchor, pos, size), image(col, 14), {"type": "Button", "onClick": binds},
                                           *comps],
               kids=[obj("Label", comps=[stretch(), text(s, font, text_col, True)]), *kids])


def pulse(target):
    # The entry button swells while something waits behind it.
    return obj("Animation", comps=[rect((0.5, 0.5), (0, 0), (0, 0)), {"type": "Pulse", "enabled": False, "target": target}])


def dot(name="Notification", pos=(100, 28)):
    return obj(name, active=False, comps=[rect((0.5, 0.5), pos, (28, 28)), image(RED, 14)],
               kids=[box("Mark", "!", (0, 0), (28, 28), 20, WHITE, True)])


def overlay(name, size, kids, comps=()):
    return obj(name, active=False, comps=[stretch(), *comps], kids=[
        obj("Dim", comps=[stretch(), image(DIM)]),
        obj("Card", comps=[rect((0.5, 0.5), (0, 0), size), image(SURFACE, 24)], kids=kids)])


# ---------------------------------------------------------------- main panel entries
def menu_entries():
    daily = button("DailyButton", "Daily Reward", (135, 150), (230, 72), SLATE, [], anchor=(0, 0.5),
                   kids=[dot(), pulse("Canvas/MainPanel/DailyButton")])
    gift = button("GiftButton", "Free Gift", (135, 60), (230, 72), SLATE, [show(GIFT)], anchor=(0, 0.5),
                  kids=[obj("Picture", comps=[rect((0.5, 0.5), (-88, 0), (34, 34)),
                                              {"type": "Image", "color": PLAIN, "sprite": "gift_ready",
                                               "cornerRadius": 8}]),
                        dot(), pulse("Canvas/MainPanel/GiftButton")])
    # The label leaves room for the gift's picture.
    gift["children"][0]["components"][0] = rect((0, 0), (18, 0), (-36, 0), amax=(1, 1))
    # While the gift waits, the time until it is ready shows under its button.
    countdown = obj("GiftCountdownText", active=False, comps=[rect((0, 0.5), (135, 8), (230, 30)),
                                                             text("", 20, MUTED, True)])
    return [daily, gift, countdown]


# ---------------------------------------------------------------- daily reward panel
REWARD_LIST = [
    {"Type": 1, "Amount": 100}, {"Type": 1, "Amount": 250}, {"Type": 0, "Amount": 50}, {"Type": 1, "Amount": 400},
    {"Type": 2, "Amount": 5}, {"Type": 1, "Amount": 600}, {"Type": 1, "Amount": 1200},
]


def balance(name, x, col):
    return obj(name, comps=[rect((0.5, 0.5), (x, 135), (200, 56)), image([0.08, 0.09, 0.13, 1], 28)], kids=[
        obj("Icon", comps=[rect((0.5, 0.5), (-70, 0), (36, 36)), image(col, 18)]),
        obj("Amount", comps=[rect((0.5, 0.5), (20, 0), (130, 48)), text("0", 30, col, True, align=0)])])


def fx(name, col):
    return obj(name, comps=[rect((0.5, 0.5), (0, -20), (200, 200)),
                            {"type": "ParticleSystem", "color": col, "count": 30, "duration": 0.8}])


def daily_panel():
    return overlay("DailyRewardsPanel", (760, 520), [
        box("Title", "Daily Reward", (0, 210), (600, 64), 50, GOLD, True),
        balance("Metals", -220, METAL), balance("Coins", 0, GOLD), balance("Gems", 220, GEM),
        obj("Reward", comps=[rect((0.5, 0.5), (0, -60), (700, 300))], kids=[
            # The amount sits clear below the icon's ring, the claim button below it.
            obj("Glow", comps=[rect((0.5, 0.5), (0, 62), (170, 170)), image([0.25, 0.3, 0.42, 1], 85)]),
            obj("Icon", comps=[rect((0.5, 0.5), (0, 62), (110, 110)),
                               {"type": "Image", "color": PLAIN, "sprite": "reward_coins", "cornerRadius": 55}]),
            box("Amount", "+0", (0, -60), (400, 56), 50, WHITE, True),
            button("ClaimButton", "Claim", (0, -128), (260, 70), GREEN, [], font=34)]),
        # Drawn over the reward and the whole of its claim button, which stay out of reach while
        # nothing is due.
        obj("NoMoreRewards", comps=[rect((0.5, 0.5), (0, -75), (720, 340)), image(SURFACE, 20)], kids=[
            box("Title", "All caught up!", (0, 50), (640, 60), 42, GOLD, True),
            box("Message", "A new reward arrives 23 hours after the last one.", (0, -10), (640, 44), 26, MUTED),
            box("Hint", "Come back tomorrow.", (0, -60), (640, 40), 26, WHITE)]),
        # The claim's sparkle shows over the panel that the claim brings back.
        fx("FxMetals", METAL), fx("FxCoins", GOLD), fx("FxGems", GEM),
        button("CloseButton", "X", (340, 220), (64, 64), SURFACE2, [], font=32),
    ])


# ---------------------------------------------------------------- random gift
GIFT_AMOUNTS = [10, 20, 50, 100]


def gift_panel():
    offers = [button("Offer%d" % (i + 1), "?", (-255 + 170 * i, 0), (150, 150), AMBER,
                     [bind(REWARDS, "RANDOMREWARD", "GiveRewardButton", i)], DARK, 72)
              for i in range(len(GIFT_AMOUNTS))]
    return overlay("GiftPanel", (820, 480), [
        box("Title", "Free Gift", (0, 190), (600, 64), 50, GOLD, True),
        box("Subtitle", "Pick a box: each one hides a different amount of coins.", (0, 130), (760, 40), 26, MUTED),
        obj("Offers", comps=[rect((0.5, 0.5), (0, -10), (720, 170))], kids=offers),
        box("Note", "A new gift arrives 20 hours after the last one.", (0, -160), (760, 40), 24, MUTED),
        obj("NotAvailable", active=False, comps=[rect((0.5, 0.5), (0, -10), (740, 190)), image(SURFACE, 20)], kids=[
            box("Message", "No gift right now. Come back later!", (0, 0), (700, 50), 32, WHITE, True)]),
        obj("Congrats", active=False, comps=[rect((0.5, 0.5), (0, -10), (740, 330)), image(SURFACE2, 20)], kids=[
            obj("Coin", comps=[rect((0.5, 0.5), (0, 90), (80, 80)), image(GOLD, 40)]),
            box("RewardText", "", (0, 0), (700, 60), 40, GOLD, True),
            button("OkButton", "OK", (0, -100), (220, 68), GREEN, [hide(GIFT + "/Card/Congrats"), hide(GIFT)])]),
        button("CloseButton", "X", (370, 200), (64, 64), SURFACE2, [hide(GIFT)], font=32),
    ])


# ---------------------------------------------------------------- prize wheel
# (kind, value, chance, label): 1 coins, 2 gems, 0 nothing. Every prize is paid in coins.
SEGMENTS = [(1, 100, 3.0, "100"), (1, 250, 2.0, "250"), (2, 5, 1.0, "5"), (1, 500, 1.0, "500"),
            (0, 0, 2.0, "Try again"), (1, 150, 3.0, "150"), (1, 1000, 0.5, "1000"), (1, 50, 3.0, "50")]
KIND_COLOURS = {0: [0.55, 0.58, 0.64, 1], 1: GOLD, 2: GEM}
RADIUS = 210


def segment(i, kind, value, label_text):
    step = 360 // len(SEGMENTS)
    font = 22 if len(label_text) > 4 else 30
    return obj("Segment%d" % i, rot=(0, 0, i * step), comps=[rect((0.5, 0.5), (0, 0), (10, 10))], kids=[
        obj("Picture", comps=[rect((0.5, 0.5), (0, RADIUS - 70), (92, 92)), image(KIND_COLOURS[kind], 46)], kids=[
            obj("Label", comps=[stretch(), text(label_text, font, DARK, True)])])])


def wheel():
    step = 360 // len(SEGMENTS)
    slices = [obj("Divider%d" % i, rot=(0, 0, i * step + step / 2),
                  comps=[rect((0.5, 0.5), (0, 0), (5, RADIUS - 8), pivot=(0.5, 0)), image([0.1, 0.12, 0.17, 1])])
              for i in range(len(SEGMENTS))]
    segs = [segment(i, k, v, t) for i, (k, v, c, t) in enumerate(SEGMENTS)]
    return obj("Wheel", rot=(0, 0, -step), comps=[rect((0.5, 0.5), (0, 0), (2 * RADIUS, 2 * RADIUS)),
                                                 image(AMBER, RADIUS)], kids=[
        obj("Face", comps=[rect((0.5, 0.5), (0, 0), (2 * RADIUS - 24, 2 * RADIUS - 24)),
                           image(SURFACE2, RADIUS - 12)]),
        *slices, *segs,
        obj("Hub", comps=[rect((0.5, 0.5), (0, 0), (70, 70)), image(AMBER, 35)])])


def spin_canvas():
    items = [{"itemObject": WHEEL + "/Wheel/Segment%d" % i, "dropChance": c, "itemType": k, "itemValue": v}
             for i, (k, v, c, t) in enumerate(SEGMENTS)]
    manager = {"type": "WheelManager", "numberOfSections": len(SEGMENTS), "wheelItems": items,
               "spinDirection": 0, "minSpinTime": 3, "maxSpinTime": 5, "rewardScale": 1.2,
               "rewardEffectPrefab": "PrizeSparkle",
               "spinCurves": [[[0, 0, 0, 0], [1, 1, 0, 0]]],
               "onReward": [bind(WHEEL, "WheelManager", "StartReward"), show(SPIN + "/ClaimButton"),
                            bind(SPIN + "/Tally", "ResourceTracker", "AddWinningItemOf", WHEEL)]}
    parts = [wheel(),
             # The winning segment comes to rest under this marker, at the top of the wheel.
             obj("Pointer", rot=(0, 0, 45), comps=[rect((0.5, 0.5), (0, RADIUS - 2), (40, 40)), image(RED, 6)])]
    assert tuple(p["name"] for p in parts) == WHEEL_PARTS
    return obj("SpinCanvas", active=False, comps=[{"type": "Canvas", "referenceResolution": [1280, 720], "sortOrder": 1}],
               kids=[
        obj("Background", comps=[stretch(), image(BG)]),
        box("Title", "Spin & Win", (0, -60), (900, 80), 60, GOLD, True, anchor=(0.5, 1)),
        obj("WheelRoot", comps=[rect((0.5, 0.5), (0, -10), (2 * RADIUS, 2 * RADIUS)), manager], kids=parts),
        obj("Tally", comps=[rect((1, 0), (-170, 110), (260, 110)), image([0.08, 0.09, 0.13, 0.8], 16),
                            {"type": "ResourceTracker", "textMeshes": [SPIN + "/Tally/Coins/Value",
                                                                       SPIN + "/Tally/Gems/Value"]}], kids=[
            obj("Coins", comps=[rect((0.5, 0.5), (0, 22), (240, 40))], kids=[
                obj("Caption", comps=[rect((0, 0.5), (70, 0), (140, 40)), text("Coin prizes", 22, MUTED, align=0)]),
                obj("Value", comps=[rect((1, 0.5), (-45, 0), (90, 40)), text("0", 26, GOLD, True)])]),
            obj("Gems", comps=[rect((0.5, 0.5), (0, -22), (240, 40))], kids=[
                obj("Caption", comps=[rect((0, 0.5), (70, 0), (140, 40)), text("Gem prizes", 22, MUTED, align=0)]),
                obj("Value", comps=[rect((1, 0.5), (-45, 0), (90, 40)), text("0", 26, GEM, True)])])]),
        button("SpinButton", "SPIN", (0, 65), (260, 76), AMBER,
               [bind(WHEEL, "WheelManager", "SpinTheWheel"), hide(SPIN + "/SpinButton"), hide(SPIN + "/BackButton")],
               DARK, 40, anchor=(0.5, 0)),
        button("ClaimButton", "Claim", (0, 65), (260, 76), GREEN,
               [bind(WHEEL, "WheelManager", "ClaimReward"), bind(MENU, "MainMenu", "TurnClaimOffAfterSe"),
                hide(SPIN + "/ClaimButton")], WHITE, 40, anchor=(0.5, 0), active=False),
        button("BackButton", "Back", (110, 50), (180, 64), SURFACE2, [show("Canvas"), hide(SPIN)], anchor=(0, 0)),
    ])


def controller():
    return obj(REWARDS, comps=[
        {"type": "RewardsDatabase", "rewards": REWARD_LIST},
        {"type": "DailyRewards", "metalsText": DAILY + "/Card/Metals/Amount", "coinsText": DAILY + "/Card/Coins/Amount",
         "gemsText": DAILY + "/Card/Gems/Amount", "rewardsCanvas": DAILY, "openButton": "Canvas/MainPanel/DailyButton",
         "closeButton": DAILY + "/Card/CloseButton", "rewardImage": DAILY + "/Card/Reward/Icon",
         "rewardAmountText": DAILY + "/Card/Reward/Amount", "claimButton": DAILY + "/Card/Reward/ClaimButton",
         "rewardsNotification": "Canvas/MainPanel/DailyButton/Notification",
         "noMoreRewardsPanel": DAILY + "/Card/NoMoreRewards",
         "animIt": "Canvas/MainPanel/DailyButton/Animation",
         "iconMetalsSprite": "reward_metals", "iconCoinsSprite": "reward_coins", "iconGemsSprite": "reward_gems",
         "rewardsDB": REWARDS, "fxMetals": DAILY + "/Card/FxMetals", "fxCoins": DAILY + "/Card/FxCoins",
         "fxGems": DAILY + "/Card/FxGems"},
        {"type": "RANDOMREWARD", "MyArray": GIFT_AMOUNTS,
         "rewardsNotification": "Canvas/MainPanel/GiftButton/Notification",
         "noMoreRewardsPanel": GIFT + "/Card/NotAvailable", "MainMenuSprite": "Canvas/MainPanel/GiftButton/Picture",
         "EabbleDisableMystery": "Canvas/MainPanel/GiftButton/Animation",
         "NotAvalibleSprite": "gift_unavailable", "FreeRewardBtn": "Canvas/MainPanel/GiftButton",
         "RewardText": GIFT + "/Card/Congrats/RewardText", "RewaRewardPanelrdText": GIFT + "/Card/Congrats"},
        {"type": "GiftCountdown", "gift": REWARDS, "countdownText": "Canvas/MainPanel/GiftCountdownText"}])


def extend(main_panel, canvas):
    """Adds the entry buttons to the main panel, the panels to the canvas (under its loading
    panel), and the wheel's set-up to the Spin & Win button."""
    main_panel["children"] += menu_entries()
    kids = canvas["children"]
    at = next((i for i, k in enumerate(kids) if k.get("name") == "LoadingPanel"), len(kids))
    kids[at:at] = [daily_panel(), gift_panel()]
    for k in main_panel["children"]:
        if k.get("name") == "SpinButton":
            # The prize animation hid every child of the wheel's root, the pointer included.
            k["components"][-1]["onClick"] += [show(WHEEL + "/" + name) for name in WHEEL_PARTS] + [
                show(SPIN + "/SpinButton"), show(SPIN + "/BackButton")]


def write_templates(templates_dir):
    """The sparkle the prize wheel spawns on its prize when the prize has risen."""
    write_template(templates_dir, "PrizeSparkle", obj("PrizeSparkle", comps=[
        # Placed where the prize's picture ends its rise, at the wheel's rim.
        rect((0.5, 0.5), (0, RADIUS - 70), (420, 420)),
        {"type": "ParticleSystem", "duration": 0.9, "color": WHITE, "count": 36, "playOnAwake": True}]))
