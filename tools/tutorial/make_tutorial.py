#!/usr/bin/env python3
"""Generates the tutorials asset, the tutorial view's template and its pointer animations.

    tools/tutorial/make_tutorial.py            write the files
    tools/tutorial/make_tutorial.py --check    exit 1 when a committed file differs from what
                                               this script makes (a test runs this)

The tutorials are written here with trigger names; the asset stores their numbers (the
values of VARN::Trigger, which are never renumbered). Layout units are those of the 1080x1920
reference canvas (y up); node references are paths from the template's root.
"""
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
from generated_assets import as_json, write_or_check  # noqa: E402
ASSETS = ROOT / "assets"

TRIGGERS = {
    "Empty": 0, "WindowShow": 1, "WindowShown": 2, "WindowClosed": 3, "WindowShowStarted": 4,
    "WindowAllClosed": 5, "WindowCloseStarted": 6, "TutorialChangeState": 10,
    "TutorialCompleted": 11, "TutorialHide": 12, "HubSceneOpen": 20, "ViewEventAdded": 25,
    "QueueViewEventsEnded": 26, "TransportUnitUpgraded": 30, "ManagerUpgraded": 31,
    "TransportUnitUnlocked": 32, "ManagerCardsAdded": 33, "IncomeObjectUpgraded": 35,
    "IncomeObjectUpgradedSpeed": 36, "IncomeObjectUnlocked": 37, "SoftCurrencyChanged": 60,
    "HardCurrencyChanged": 61, "CoinsChanged": 62, "TokensChanged": 63,
}

# ---------------------------------------------------------------------------------------------
# The tutorials, in the order the unlock check walks them. A step is (trigger, argument). A
# tutorial of the first game begins on ("TutorialChangeState", ""): the hub raises it when its
# opening ends and a tutorial raises it when it ends, so a chain cut by a restart resumes. A
# step after a "tap to continue" begins on ("TutorialChangeState", "<Id>.<step>").


def cont(tutorial, step):
    return ("TutorialChangeState", "%s.%d" % (tutorial, step))


TUTORIALS = [
    # The first minutes of a new game, one after the other.
    ("FirstBuilding", [], [
        ("TutorialChangeState", ""),            # point at the oil well's build button
        ("IncomeObjectUpgraded", "oil_well"),   # it is built: watch it pump
        ("SoftCurrencyChanged", ""),            # the first barrel paid
    ]),
    ("FirstUpgrade", ["FirstBuilding"], [
        ("TutorialChangeState", ""),              # point at the built well
        ("WindowShown", "UpgradeObjectWindow"),   # point at its income level's button
        ("IncomeObjectUpgraded", "oil_well"),     # bought: point at the close button
        ("WindowClosed", "UpgradeObjectWindow"),  # closed: over
    ]),
    ("SecondBuilding", ["FirstUpgrade"], [
        ("TutorialChangeState", ""),            # wait, unseen, for the pump jack
        ("IncomeObjectUnlocked", "pump_jack"),  # point at its build button once it can be paid
        ("IncomeObjectUpgraded", "pump_jack"),  # built
    ]),
    ("FirstTransport", ["SecondBuilding"], [
        ("TutorialChangeState", ""),                 # point at the trucks button
        ("WindowShown", "TransportWindow"),          # point at the first line's hire button
        ("TransportUnitUpgraded", "tanker_truck"),   # hired: point at the close button
        ("WindowClosed", "TransportWindow"),         # closed: over
    ]),
    # Later, each once, when its window first opens after the introduction.
    ("SpeedUpgrades", ["FirstTransport"], [("WindowShown", "UpgradeObjectWindow")]),
    ("FirstManager", ["FirstTransport"], [("WindowShown", "UpgradeManagerWindow")]),
    ("ObjectsIncome", ["FirstTransport"], [("WindowShown", "ObjectsIncomeWindow")]),
    # After the first welcome back, once its window has gone.
    ("OfflineIncome", ["FirstBuilding"], [("WindowClosed", "WelcomeBackWindow")]),
]


def tutorials_asset():
    out = []
    for tid, needs, steps in TUTORIALS:
        out.append({"Id": tid, "UnlockConditions": needs,
                    "Steps": [{"TriggerType": TRIGGERS[t], "Name": n} for t, n in steps]})
    return {"Tutorials": out}


# ---------------------------------------------------------------------------------------------
# The view's template.

BOLD = "Fonts/DejaVuSans-Bold"
MIDDLE_CENTER = 4
SORTING_ORDER = 150  # over the windows (100), under the transit screen (1000)
INK = "#1E3350"
VEIL = "#0A1626E0"


def r(v):
    return round(float(v), 3)


def node(name, components=None, children=None, active=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def comp(type_name, **fields):
    c = {"type": type_name}
    if fields:
        c["fields"] = fields
    return c


def rect(anchor=(0.5, 0.5), size=(100, 100), position=(0, 0), pivot=(0.5, 0.5), anchor_max=None):
    return comp("RectTransform", anchorMin=[r(a) for a in anchor],
                anchorMax=[r(a) for a in (anchor_max or anchor)], pivot=[r(p) for p in pivot],
                anchoredPosition=[r(p) for p in position], sizeDelta=[r(s) for s in size])


def stretch():
    return rect((0, 0), (0, 0), anchor_max=(1, 1))


def image(color="#FFFFFF", sprite=None, radius=0, raycast=False, scale=None):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if radius:
        fields["cornerRadius"] = r(radius)
    if scale:
        fields["spriteScale"] = r(scale)
    return comp("Image", **fields)


def text(size, color, key):
    # Shrinks to its box: German runs a third longer than English.
    return [comp("Text", text="", font=BOLD, fontSize=size, color=color,
                 alignment=MIDDLE_CENTER), comp("TextFitter"), comp("LocaleLoader", key=key)]


def shadow(softness, distance, opacity):
    return comp("Shadow", effectColor="#0A1424%02X" % int(opacity * 255), softness=r(softness),
                effectDistance=[0, -r(distance)])


def clip(length, curves, loop=False):
    c = {"length": r(length), "curves": curves}
    if loop:
        c["loop"] = True
    return c


def curve(prop, keys):
    return {"property": prop, "interpolation": "smooth", "keys": [[r(v) for v in k] for k in keys]}


def animations():
    files = {}
    # The hand presses down onto its target and lifts again.
    files["HandPoint"] = clip(1.1, [
        curve("position", [[0, 26, -30, 0], [0.45, 0, 0, 0], [0.6, 0, 0, 0], [1.1, 26, -30, 0]]),
        curve("scale", [[0, 1, 1, 1], [0.45, 0.88, 0.88, 1], [0.6, 0.88, 0.88, 1],
                        [1.1, 1, 1, 1]]),
        curve("alpha", [[0, 1], [1.1, 1]])], loop=True)
    # The arrow bobs towards what it points at.
    files["ArrowPoint"] = clip(0.9, [
        curve("position", [[0, 0, 34, 0], [0.45, 0, 0, 0], [0.9, 0, 34, 0]]),
        curve("alpha", [[0, 1], [0.9, 1]])], loop=True)
    files["ArrowUpPoint"] = clip(0.9, [
        curve("position", [[0, 0, -34, 0], [0.45, 0, 0, 0], [0.9, 0, -34, 0]]),
        curve("alpha", [[0, 1], [0.9, 1]])], loop=True)
    files["ArrowRightPoint"] = clip(0.9, [
        curve("position", [[0, -34, 0, 0], [0.45, 0, 0, 0], [0.9, -34, 0, 0]]),
        curve("alpha", [[0, 1], [0.9, 1]])], loop=True)
    files["HandDownPoint"] = clip(1.1, [
        curve("position", [[0, 26, 30, 0], [0.45, 0, 0, 0], [0.6, 0, 0, 0], [1.1, 26, 30, 0]]),
        curve("scale", [[0, 1, 1, 1], [0.45, 0.88, 0.88, 1], [0.6, 0.88, 0.88, 1],
                        [1.1, 1, 1, 1]]),
        curve("alpha", [[0, 1], [1.1, 1]])], loop=True)
    files["PointerHide"] = clip(0.25, [curve("alpha", [[0, 1], [0.25, 0]])])
    # The tap hint breathes.
    files["HintPulse"] = clip(1.4, [curve("scale", [[0, 1, 1, 1], [0.7, 1.06, 1.06, 1],
                                                    [1.4, 1, 1, 1]])], loop=True)

    def pointer(point_clip):
        return {"defaultState": "Point",
                "parameters": [{"name": "Direction", "type": "int"}],
                "states": [{"name": "Point", "clip": "Animations/Tutorial/" + point_clip},
                           {"name": "Hide", "clip": "Animations/Tutorial/PointerHide"}],
                "transitions": []}
    files["Hand"] = pointer("HandPoint")
    files["Arrow"] = pointer("ArrowPoint")
    files["ArrowUp"] = pointer("ArrowUpPoint")
    files["ArrowRight"] = pointer("ArrowRightPoint")
    files["HandDown"] = pointer("HandDownPoint")
    files["Hint"] = {"defaultState": "Pulse", "parameters": [],
                     "states": [{"name": "Pulse", "clip": "Animations/Tutorial/HintPulse"}],
                     "transitions": []}
    return {"Animations/Tutorial/%s" % k: v for k, v in files.items()}


def pointer_node(name, sprite, size, pivot, controller, bob=None):
    motion = node("Motion", [stretch(), comp("Animator", controller=controller),
                             comp("CanvasGroup", interactable=False, blocksRaycasts=False)],
                  [node("Image", [stretch(), image(sprite=sprite, scale=2.4)])])
    components = [rect((0.5, 0.5), size, (0, 0), pivot)]
    return node(name, components, [motion], active=False)


def view():
    top = "TutorialView"
    panel = "TextPanel"
    children = [
        node("Darkening", [stretch(), comp("TutorialDarkening", color=VEIL, raycastTarget=False,
                                           quad="QuadFlashLight", circle="CircleFlashLight")],
             active=False),
        node("QuadFlashLight", [rect()], active=False),
        node("CircleFlashLight", [rect()], active=False),
        # Takes every press the step does not ask for.
        node("Blocker", [stretch(), image("#00000000", raycast=True)], active=False),
        node("QuadZone", [rect(), image("#00000000", raycast=True),
                          comp("Button", targetGraphic="QuadZone")], active=False),
        node("CircleZone", [rect(), image("#00000000", raycast=True),
                            comp("Button", targetGraphic="CircleZone")], active=False),
        node(panel, [rect((0.5, 0.5), (940, 300)), image("#FFFFFF", radius=44),
                     shadow(26, 10, 0.45)], [
            node("Accent", [rect((0, 0), (18, -64), (40, 0), (0, 0.5), anchor_max=(0, 1)),
                            image("#FFB638", radius=9)]),
            node("Description", [rect((0, 0), (-160, -56), (18, 0), anchor_max=(1, 1))] +
                 text(44, INK, "")),
            node("Skip", [rect((1, 1), (190, 64), (-18, 22), (1, 0)),
                          image("#FFFFFF38", radius=32, raycast=True),
                          comp("Button", targetGraphic="TextPanel/Skip",
                               colors={"pressedColor": "#C8C8C8"})], [
                node("Label", [stretch()] + text(32, "#FFFFFF", "str_tutorial_skip")),
            ], active=False),
            node("TapToContinue", [rect((0.5, 0), (560, 80), (0, -64), (0.5, 1)),
                                   comp("Animator", controller="Animations/Tutorial/Hint")], [
                node("Pill", [stretch(), image("#1E3350E0", radius=40)]),
                node("Label", [stretch()] + text(36, "#FFFFFF", "str_tutorial_tap_to_continue")),
            ], active=False),
        ], active=False),
        pointer_node("ArrowBottom", "Sprites/Tutorial/Arrow", (130, 162), (0.5, 0),
                     "Animations/Tutorial/Arrow"),
        pointer_node("ArrowTop", "Sprites/Tutorial/ArrowUp", (130, 162), (0.5, 1),
                     "Animations/Tutorial/ArrowUp"),
        pointer_node("ArrowRight", "Sprites/Tutorial/ArrowRight", (162, 130), (1, 0.5),
                     "Animations/Tutorial/ArrowRight"),
        pointer_node("HandTap", "Sprites/Tutorial/Hand", (184, 230), (0.344, 0.95),
                     "Animations/Tutorial/Hand"),
        pointer_node("HandBottom", "Sprites/Tutorial/HandDown", (184, 230), (0.344, 0.05),
                     "Animations/Tutorial/HandDown"),
        pointer_node("HandSwipe", "Sprites/Tutorial/Hand", (184, 230), (0.344, 0.95),
                     "Animations/Tutorial/Hand"),
    ]
    return node(top, [
        stretch(), comp("Canvas", renderMode=0, sortingOrder=SORTING_ORDER), comp("CanvasScaler"),
        comp("CanvasGroup", alpha=0, interactable=False, blocksRaycasts=False),
        comp("TutorialView", blockingOverlay="Blocker", ownRect=".", quadFlashLight="QuadFlashLight",
             circleFlashLight="CircleFlashLight", darkeningOverlay="Darkening",
             quadInteractionZone="QuadZone", circleInteractionZone="CircleZone", canvasGroup=".",
             textPanel=panel, description=panel + "/Description",
             tapToContinue=panel + "/TapToContinue", arrowBottom="ArrowBottom",
             arrowTop="ArrowTop", arrowRight="ArrowRight", handTap="HandTap",
             handBottom="HandBottom", handSwipe="HandSwipe", skipButton=panel + "/Skip")],
        children)


def files():
    out = {"Templates/Tutorial/TutorialView": view(), "Databases/Tutorials": tutorials_asset()}
    out.update(animations())
    return {ASSETS / (path + ".json"): as_json(content) for path, content in out.items()}


def main():
    return write_or_check(files(), "tools/tutorial/make_tutorial.py", __doc__)


if __name__ == "__main__":
    sys.exit(main())
