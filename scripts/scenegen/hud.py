"""The HUD of a place: a canvas of 1280 x 720 reference units. Touch controls take screen pixels, which match those
units on a 1280 x 720 screen."""
from .writer import comp, has, ref


def rect(anchor_min, anchor_max=None, pos=(0, 0), size=(0, 0), pivot=None):
    r = {"type": "UIRect", "AnchorMin": list(anchor_min), "AnchorMax": list(anchor_max or anchor_min)}
    if pivot:
        r["Pivot"] = list(pivot)
    if any(pos):
        r["AnchoredPosition"] = list(pos)
    if any(size):
        r["SizeDelta"] = list(size)
    return r


FULL = ((0, 0), (1, 1))
CREAM = [1.0, 0.97, 0.9, 1]
BROWN = [0.36, 0.24, 0.16, 1]


def image(color, raycast=True, **kw):
    c = {"type": "Image", "Color": color}
    if not raycast:
        c["RaycastTarget"] = False
    c.update(kw)
    return c


def text(value, size, color=None, align="MiddleCenter"):
    return {"type": "Text", "Text": value, "FontSize": size, "Alignment": align, "Color": color or CREAM,
            "RaycastTarget": False}


def label(f, parent, value, size, color=None, name="Label"):
    return f.obj(name, parent, comps=[rect(*FULL), text(value, size, color)])


def button(f, parent, name, value, anchor, pos, size, color, binding, active=None):
    o = f.obj(name, parent, active=active,
              comps=[rect(anchor, pos=pos, size=size), image(color),
                     {"type": "Button", "OnClick": [binding] if binding else [],
                      "PressedColor": [0.85, 0.8, 0.72, 1]}])
    label(f, o, value, 30, BROWN)
    return o


def panel(f, parent, name, title, body, size=(720, 420)):
    o = f.obj(name, parent, active=False, comps=[rect(*FULL), image([0.12, 0.09, 0.07, 0.55])])
    card = f.obj("Card", o, comps=[rect((0.5, 0.5), size=size), image([1.0, 0.95, 0.86, 1]),
                                   {"type": "Outline", "EffectColor": [0.55, 0.38, 0.24, 1], "EffectDistance": [3, -3]}])
    f.obj("Title", card, comps=[rect((0, 0), (1, 0), pos=(0, 30), size=(-40, 70), pivot=(0.5, 0)),
                                text(title, 46, BROWN)])
    f.obj("Body", card, comps=[rect((0, 0), (1, 1), pos=(0, -10), size=(-80, -200)),
                               text(body, 28, [0.45, 0.32, 0.22, 1])])
    return o, card


def game_call(game_root, operation, arg=None):
    b = {"target": ref(game_root), "component": "Game", "operation": operation}
    if arg is not None:
        b["arg"] = arg
    return b if has("Game") else None


WELCOME_HOME = ("Welcome home!", "Drag the stick to walk and turn. JUMP hops, PAW swats.\n"
                "Walk up to things and press ACTION to play with them.\nKnock things over and collect the coins!")
NEXT_PLACE_GARDEN = "The garden is waiting for you.\nGo now, or keep playing here?"


def build_hud(f, pet, welcome=WELCOME_HOME, next_place=NEXT_PLACE_GARDEN):
    """`welcome` is the first-run help panel's title and text, `next_place` the unlock panel's text."""
    ui = {}
    hud = ui["HUD"] = f.obj("HUD", comps=[{"type": "Canvas", "ScaleMode": "ScaleWithScreenSize",
                                           "ReferenceResolution": [1280, 720], "MatchWidthOrHeight": 0.5}])
    score = f.obj("TotalScorePanel", hud, comps=[rect((0, 0), pos=(24, 20), size=(230, 66), pivot=(0, 0)),
                                                 image([0.36, 0.24, 0.16, 0.45])])
    f.obj("StarIcon", score, comps=[rect((0, 0.5), pos=(14, 0), size=(44, 44), pivot=(0, 0.5)),
                                    image([1.0, 0.84, 0.3, 1], raycast=False)])
    ui["TotalScoreText"] = f.obj("TotalScoreText", score, comps=[rect((0, 0), (1, 1), pos=(30, 0), size=(-60, 0)),
                                                                 text("0", 44)])
    # Stretched between the score panel on the left and the coin panels on the right (with room for the star), so
    # it shortens on a portrait screen instead of running under them.
    bar = f.obj("ProgressBar", hud, comps=[rect((0, 0), (1, 0), pos=(-5, 30), size=(-570, 30), pivot=(0.5, 0)),
                                           image([0.36, 0.24, 0.16, 0.45])])
    ui["LevelCompleteBar"] = f.obj("LevelCompleteBar", bar, comps=[
        rect(*FULL, size=(-8, -8)), image([1.0, 0.76, 0.3, 1], raycast=False, FillMethod="Horizontal", FillAmount=0)])
    ui["ScoreStarImage"] = f.obj("ScoreStarImage", bar, comps=[
        rect((1, 0.5), pos=(14, 0), size=(64, 64)), image([1.0, 0.86, 0.32, 1], raycast=False),
        comp("Bounce", Scale=1.35, Time=0.15)])
    coins = f.obj("CoinsPanel", hud, comps=[rect((1, 0), pos=(-24, 20), size=(190, 56), pivot=(1, 0)),
                                            image([0.36, 0.24, 0.16, 0.45])])
    f.obj("CoinIcon", coins, comps=[rect((0, 0.5), pos=(12, 0), size=(38, 38), pivot=(0, 0.5)),
                                    image([1.0, 0.82, 0.28, 1], raycast=False)])
    ui["CoinsText"] = f.obj("CoinsText", coins, comps=[rect(*FULL, pos=(25, 0), size=(-60, 0)), text("0", 36)])
    gems = f.obj("DiamondsPanel", hud, comps=[rect((1, 0), pos=(-24, 84), size=(190, 56), pivot=(1, 0)),
                                              image([0.36, 0.24, 0.16, 0.45])])
    f.obj("DiamondIcon", gems, comps=[rect((0, 0.5), pos=(12, 0), size=(38, 38), pivot=(0, 0.5)),
                                      image([0.56, 0.9, 1.0, 1], raycast=False)])
    ui["DiamondsText"] = f.obj("DiamondsText", gems, comps=[rect(*FULL, pos=(25, 0), size=(-60, 0)), text("0", 36)])
    f.obj("CoinsManager", hud, comps=[comp("CoinsManager", CoinsText=ref(ui["CoinsText"]),
                                           DiamondsText=ref(ui["DiamondsText"]))])

    # The stick is drawn by the renderer as a ring and a knob at its centre and radius. Its forward speed is
    # negative because the pet walks along its root's -Z (the level controller would turn a positive one round).
    ui["Joystick"] = f.obj("Move_Turn_Joystick", hud, comps=[
        rect((0, 1), pos=(170, -160), size=(220, 220)),
        {"type": "VirtualJoystick", "Center": [170, 560], "Radius": 110, "TurnSpeed": 120, "MoveSpeed": -3,
         "HorizontalTarget": ref(pet), "VerticalTarget": ref(pet)}])
    for key, name, msg, caption, centre, side in (("JumpButton", "JumpButton", "Jump", "JUMP", (1170, 600), 140),
                                                   ("HitButton", "PunchButton", "Punch", "PAW", (1010, 640), 110)):
        o = ui[key] = f.obj(name, hud, comps=[
            rect((1, 1), pos=(centre[0] - 1280, centre[1] - 720), size=(side, side)),
            image([1.0, 0.95, 0.85, 0.6], raycast=False),
            {"type": "TouchButton", "Message": msg, "Receiver": ref(pet),
             "Rect": {"X": centre[0] - side / 2, "Y": centre[1] - side / 2, "Width": side, "Height": side}}])
        label(f, o, caption, 30 if side > 120 else 26, BROWN)
    action = {"target": ref(pet), "component": "HandleObjectAction", "operation": "HandleAction"}
    ui["ActionButton"] = button(f, hud, "ActionButton", "ACTION", (1, 1), (-130, -310), (150, 150),
                                [1.0, 0.74, 0.36, 0.95], action if has("HandleObjectAction") else None,
                                active=False)
    # The speech bubble: interactions enable its text with a message and disable it again after a while.
    talk = text("", 40)
    talk["enabled"] = False
    ui["GameTalkText"] = f.obj("GameTalkText", hud, comps=[
        rect((0.5, 1), pos=(0, -170), size=(900, 110)), talk,
        {"type": "Outline", "EffectColor": [0.36, 0.24, 0.16, 0.9], "EffectDistance": [2, -2]}])
    # Shown while the pet drives, over the paw button (hidden then); the drive it belongs to makes itself the
    # receiver when the pet gets in, so the press reaches it as "Disembark".
    side = 120
    centre = (1010, 640)
    ui["StopButton"] = f.obj("StopButton", hud, active=False, comps=[
        rect((1, 1), pos=(centre[0] - 1280, centre[1] - 720), size=(side, side)),
        image([0.94, 0.45, 0.38, 0.85], raycast=False),
        {"type": "TouchButton", "Message": "Disembark",
         "Rect": {"X": centre[0] - side / 2, "Y": centre[1] - side / 2, "Width": side, "Height": side}}])
    label(f, ui["StopButton"], "STOP", 28, CREAM)
    ui["ScoreTextParent"] = f.obj("ScoreTextParent", hud, comps=[rect((0.5, 0.8), pos=(400, 0))])
    ui["LoadingLabel"] = f.obj("LoadingLabel", hud, active=False, comps=[rect((0.5, 0.5), size=(640, 90)),
                                                                        text("Loading 0%", 44)])
    ui["TutorialPanel"], card = panel(f, hud, "TutorialPanel", welcome[0], welcome[1])
    button(f, card, "TutorialPlayButton", "LET'S PLAY", (0.5, 1), (0, -70), (260, 80), [1.0, 0.74, 0.36, 1],
           game_call(pet, "StartGameFromTutorial"))
    ui["LevelUnlockedPanel"], card = panel(f, hud, "LevelUnlockedPanel", "New place unlocked!", next_place)
    button(f, card, "NextLevelButton", "NEXT PLACE", (0.5, 1), (-150, -70), (240, 80), [0.6, 0.85, 0.55, 1],
           game_call(pet, "LoadNextLevel"))
    button(f, card, "ResumeButton", "STAY", (0.5, 1), (150, -70), (240, 80), [1.0, 0.74, 0.36, 1],
           game_call(pet, "HideLevelUnlockPanel"))
    return ui

