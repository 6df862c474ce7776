#!/usr/bin/env python3
"""Generates the hub's heads-up display: the interface template, the map's purchase button and
income label templates, and their animations.

    tools/hud/make_hud.py            write the files
    tools/hud/make_hud.py --check    exit 1 when a committed file differs from what this script
                                     makes (a test runs this)

Layout units are those of the 1080x1920 reference canvas (y up, positions from the anchors).
Node references are paths from the template's root.
"""
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))
from generated_assets import as_json, write_or_check  # noqa: E402
ASSETS = ROOT / "assets"

BOLD = "Fonts/DejaVuSans-Bold"
# Text anchors, image types (the engine's enumerations, by number).
MIDDLE_LEFT, MIDDLE_CENTER = 3, 4
SLICED = 1
OVERFLOW = 1

PILL = "#1E3350C8"
OUTLINE = "#17283F"
WHITE = "#FFFFFF"
MARK = "#F2594B"


def r(v):
    return round(float(v), 3)


def node(name, components=None, children=None, active=None, position=None):
    n = {"name": name}
    if active is not None:
        n["active"] = active
    if position is not None:
        n["position"] = [r(p) for p in position]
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


def stretch(inset=0):
    return rect((0, 0), (-2 * inset, -2 * inset), anchor_max=(1, 1))


def image(color=WHITE, sprite=None, sliced=False, radius=0, raycast=False, scale=None):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields["type"] = SLICED
    if radius:
        fields["cornerRadius"] = r(radius)
    if scale:
        fields["spriteScale"] = r(scale)
    return comp("Image", **fields)


def text(value, size, color=WHITE, alignment=MIDDLE_CENTER):
    return comp("Text", text=value, font=BOLD, fontSize=size, color=color, alignment=alignment,
                horizontalOverflow=OVERFLOW)


def fitted(text_component):
    """A text and what keeps it inside its box: German labels run a third longer than English,
    and amounts grow to 999aa."""
    return [text_component, comp("TextFitter")]


def outline(distance=3, color=OUTLINE):
    return comp("Outline", effectColor=color, effectDistance=r(distance))


def shadow(softness=14, distance=6, opacity=0.35):
    return comp("Shadow", effectColor="#14233A%02X" % int(opacity * 255), softness=r(softness),
                effectDistance=[0, -r(distance)])


def screen_canvas(order):
    return [rect(), comp("Canvas", renderMode=0, sortingOrder=order), comp("CanvasScaler")]


def label(key, size, color=WHITE, alignment=MIDDLE_CENTER, outline_distance=3):
    return fitted(text("", size, color, alignment)) + [outline(outline_distance),
                                                       comp("LocaleLoader", key=key)]


# ---------------------------------------------------------------------------------------------
# Animations.

def clip(length, curves, events=None):
    c = {"length": r(length), "curves": curves}
    if events:
        c["events"] = events
    return c


def curve(prop, keys, path=None, smooth=True):
    c = {}
    if path:
        c["path"] = path
    c["property"] = prop
    if smooth:
        c["interpolation"] = "smooth"
    c["keys"] = [[r(v) for v in k] for k in keys]
    return c


def controller(default, states, parameters=None, transitions=None):
    return {"defaultState": default, "parameters": parameters or [],
            "states": states, "transitions": transitions or []}


def panel_clips(prefix, away):
    """Show and Hide of a panel element: its "Slide" child moves `away` units off the screen
    and the element fades; the end calls the element's animation-end relay."""
    end = [{"time": 0.3, "function": "CompleteAnim"}]
    hide = clip(0.3, [curve("position", [[0, 0, 0, 0], [0.3, 0, away, 0]], path="Slide"),
                      curve("alpha", [[0, 1], [0.3, 0]])], end)
    show = clip(0.3, [curve("position", [[0, 0, away, 0], [0.3, 0, 0, 0]], path="Slide"),
                      curve("alpha", [[0, 0], [0.3, 1]])], end)
    ctrl = controller("Idle", [{"name": "Idle"},
                               {"name": "Show", "clip": "Animations/Hub/%sShow" % prefix},
                               {"name": "Hide", "clip": "Animations/Hub/%sHide" % prefix}])
    return {"%sShow" % prefix: show, "%sHide" % prefix: hide, "%s" % prefix: ctrl}


def animations():
    files = {}
    files.update(panel_clips("TopElement", 260))
    files.update(panel_clips("BottomElement", -320))
    # The attention mark: hidden, or shown with a slow beat.
    files["MarkHidden"] = clip(0, [curve("active", [[0, 0]], smooth=False)])
    files["MarkShown"] = dict(clip(0.9, [curve("active", [[0, 1]], smooth=False),
                                         curve("scale", [[0, 1, 1, 1], [0.45, 1.18, 1.18, 1],
                                                         [0.9, 1, 1, 1]])]), loop=True)
    files["Mark"] = controller(
        "Hidden", [{"name": "Hidden", "clip": "Animations/Hub/MarkHidden"},
                   {"name": "Shown", "clip": "Animations/Hub/MarkShown"}],
        [{"name": "NeedsMark", "type": "bool"}],
        [{"from": "Hidden", "to": "Shown", "conditions": [{"parameter": "NeedsMark", "mode": "If"}]},
         {"from": "Shown", "to": "Hidden",
          "conditions": [{"parameter": "NeedsMark", "mode": "IfNot"}]}])
    # The income label pops up, rises over the building and fades out.
    files["IncomeRise"] = clip(1.3, [
        curve("position", [[0, 0, 0, 0], [1.3, 0, 170, 0]], smooth=False),
        curve("scale", [[0, 0.55, 0.55, 1], [0.18, 1.12, 1.12, 1], [0.3, 1, 1, 1]]),
        curve("alpha", [[0, 0], [0.12, 1], [0.85, 1], [1.3, 0]]),
    ], [{"time": 1.3, "function": "CompleteAnim"}])
    files["IncomeNotification"] = controller(
        "Rise", [{"name": "Rise", "clip": "Animations/Hub/IncomeRise"}])
    return {"Animations/Hub/%s" % name: content for name, content in files.items()}


# ---------------------------------------------------------------------------------------------
# The interface: the camera's drag surface under the top and bottom panels.

def element(name, anchor, size, position, pivot, controller_path, visuals, extra=None):
    """A panel element that blocks: its animator slides the "Slide" child holding `visuals`."""
    components = [rect(anchor, size, position, pivot),
                  comp("Animator", controller=controller_path), comp("CanvasGroup"),
                  comp("AnimStopAction")]
    components += extra or []
    return node(name, components, [node("Slide", [stretch()], visuals)])


def counter(name, kind, icon, width):
    """A currency pill: the icon overlapping the left end of a dark pill with the amount. Its
    width is a share of the row, so a row widened for a short screen widens every pill."""
    height = 92
    path = "TopPanel/Safe/Bar/Row/%s/Slide" % name
    visuals = [
        node("Pill", [rect((0, 0), (-44, 0), (22, 0), anchor_max=(1, 1)),
                      image(PILL, radius=height / 2), shadow(10, 4, 0.25)]),
        node("Amount", [rect((0, 0), (-132, 0), (46, 0), anchor_max=(1, 1))] +
             fitted(text("0", 50, WHITE, MIDDLE_CENTER)) + [outline(3)]),
        node("Icon", [rect((0, 0.5), (112, 112), (44, 2)), image(sprite=icon, scale=2.3)]),
    ]
    return element(name, (0, 1), (width, height), (0, 0), (0, 1),
                   "Animations/Hub/TopElement", visuals,
                   [comp("LayoutElement", preferredWidth=width, preferredHeight=height,
                         flexibleWidth=width),
                    comp(kind, _count=path + "/Amount", _icon=path + "/Icon")])


def panel_button(name, key, icon, sprite, anchor, position, mark_path):
    size = (236, 236)
    base = "BottomPanel/Safe/Bar/%s/Slide" % name
    visuals = [
        node("Button", [rect((0.5, 0.5), size), image(sprite=sprite, sliced=True, raycast=True),
                        shadow(16, 8, 0.3),
                        comp("Button", targetGraphic=base + "/Button",
                             colors={"pressedColor": "#D9D9D9", "disabledColor": "#FFFFFF"}),
                        comp("ButtonSound")],
             [node("Icon", [rect((0.5, 1), (168, 168), (0, -14), (0.5, 1)),
                            image(sprite=icon, scale=2.625)]),
              # Narrower than the button: a long label shrinks before it reaches the rim.
              node("Label", [rect((0.5, 0), (200, 56), (0, 26), (0.5, 0))] +
                   label(key, 36, outline_distance=3)),
              node("Mark", [rect((1, 1), (70, 70), (-6, -6)),
                            comp("Animator", controller="Animations/Hub/Mark")],
                   [node("Dot", [stretch(), image(MARK, radius=35), outline(4, WHITE),
                                 shadow(8, 3, 0.3)]),
                    node("Bang", [stretch(), text("!", 46)])], active=False)]),
    ]
    return element(name, anchor, size, position, (0.5, 0), "Animations/Hub/BottomElement",
                   visuals), base + "/Button", base + "/Button/Mark"


def side_button(name, key, icon, sprite, position, kind, extra_visuals=None, fields=None):
    """A button of the column under the currency row, on the right; it slides away with the
    top panel."""
    size = (190, 190)
    base = "TopPanel/Safe/Side/%s/Slide" % name
    button = base + "/Button"
    visuals = [
        node("Button", [rect((0.5, 0.5), size), image(sprite=sprite, sliced=True, raycast=True),
                        shadow(14, 7, 0.3),
                        comp("Button", targetGraphic=button,
                             colors={"pressedColor": "#D9D9D9", "disabledColor": "#FFFFFF"})],
             [node("Icon", [rect((0.5, 1), (136, 136), (0, -8), (0.5, 1)),
                            image(sprite=icon, scale=2.125)]),
              node("Label", [rect((0.5, 0), (164, 50), (0, 18), (0.5, 0))] +
                   label(key, 32, outline_distance=3))] + (extra_visuals or [])),
    ]
    own = dict(_button=button)
    own.update({k: base + "/" + v for k, v in (fields or {}).items()})
    return element(name, (1, 1), size, position, (1, 1), "Animations/Hub/TopElement", visuals,
                   [comp(kind, **own)])


def settings_button():
    """The gear at the foot of the right column, clear of the lots the start view shows; it
    slides away with the top panel."""
    size = (132, 132)
    base = "TopPanel/Safe/Side/Settings/Slide"
    button = base + "/Button"
    visuals = [
        node("Button", [rect((0.5, 0.5), size), image(sprite="Sprites/UI/ButtonBlue", sliced=True,
                                                      raycast=True),
                        shadow(12, 6, 0.3),
                        comp("Button", targetGraphic=button,
                             colors={"pressedColor": "#D9D9D9", "disabledColor": "#FFFFFF"})],
             [node("Icon", [rect((0.5, 0.5), (96, 96), (0, 4)),
                            image(sprite="Sprites/Icons/Settings", scale=1.5)])]),
    ]
    return element("Settings", (1, 1), size, (-29, -428), (1, 1), "Animations/Hub/TopElement",
                   visuals, [comp("SettingsButton", _button=button)])


def safe_area(children):
    return node("Safe", [stretch(), comp("SafeArea")], children)


def interface():
    counters = [("Soft", "SoftCurrencyPanel", "Sprites/Icons/SoftCurrency", 380),
                ("Hard", "HardCurrencyPanel", "Sprites/Icons/HardCurrency", 212),
                ("Coins", "CoinsPanel", "Sprites/Icons/Coin", 212),
                ("Tokens", "TokensPanel", "Sprites/Icons/Token", 176)]
    top_elements = ["TopPanel/Safe/Bar/Row/%s" % c[0] for c in counters]
    row = node("Row", [stretch(), comp("HorizontalLayoutGroup", padding=[26, 26, 0, 0],
                                       spacing=16, childAlignment=0, childControlWidth=True,
                                       childControlHeight=False, childForceExpandWidth=False,
                                       childForceExpandHeight=False)],
               [counter(name, kind, icon, width) for name, kind, icon, width in counters])
    bar = node("Bar", [rect((0.5, 1), (1080, 150), (0, -30), (0.5, 1))], [row])
    shop = side_button("Shop", "str_hub_shop", "Sprites/Icons/Shop", "Sprites/UI/ButtonOrange",
                       (0, 0), "ShopButtonView")
    timer = node("Timer", [rect((0.5, 0), (164, 50), (0, 18), (0.5, 0))] +
                 fitted(text("0:00", 34, WHITE, MIDDLE_CENTER)) + [outline(3, "#1B4D2A")],
                 active=False)
    video = side_button("DoubleIncome", "str_hub_double_income", "Sprites/Icons/DoubleIncome",
                        "Sprites/UI/Button", (0, -214), "DoubleIncomeButton", [timer],
                        dict(_label="Button/Label", _timer="Button/Timer", _visuals="Button"))
    side = node("Side", [rect((1, 1), (190, 560), (-30, -196), (1, 1))],
                [shop, video, settings_button()])
    top_elements += ["TopPanel/Safe/Side/Shop", "TopPanel/Safe/Side/DoubleIncome",
                     "TopPanel/Safe/Side/Settings"]
    # The row stretches over the bar, so widening the bar is all a short screen needs. Both
    # panels hang from the screen's safe area, clear of a notch and of the home indicator, as
    # the windows do.
    top = node("TopPanel", screen_canvas(8) + [
        comp("CanvasGroup"),
        comp("TopPanelBehaviour", _canvas="TopPanel", _canvasGroup="TopPanel", _items=[],
             _elements=top_elements)], [safe_area([bar, side])])

    transport, transport_button, transport_mark = panel_button(
        "Transport", "str_hub_transport", "Sprites/Icons/Transport", "Sprites/UI/ButtonBlue",
        (0, 0), (36 + 118, 40), None)
    objects, objects_button, objects_mark = panel_button(
        "Objects", "str_hub_objects", "Sprites/Icons/Objects", "Sprites/UI/ButtonOrange", (1, 0),
        (-36 - 118, 40), None)
    bottom_bar = node("Bar", [rect((0.5, 0), (1080, 300), (0, 0), (0.5, 0))],
                      [transport, objects])
    bottom = node("BottomPanel", screen_canvas(8) + [
        comp("CanvasGroup"),
        comp("BottomPanelBehaviour", _transportButton=transport_button,
             _objectsButton=objects_button, _transportIndicatorAnimator=transport_mark,
             _objectsIndicatorAnimator=objects_mark, _canvasGroup="BottomPanel",
             _elements=["BottomPanel/Safe/Bar/Transport", "BottomPanel/Safe/Bar/Objects"])],
        [safe_area([bottom_bar])])

    # Under every panel: presses here pan, zoom and tap the map.
    drag = node("CameraDrag", screen_canvas(0) + [image("#00000000", raycast=True),
                                                 comp("CameraDragRelay")])
    return node("Interface", [comp("InterfaceBehaviour", _cameraDrag="CameraDrag",
                                   _topPanelBehaviour="TopPanel", _topPanel="TopPanel/Safe/Bar",
                                   _bottomPanelBehaviour="BottomPanel",
                                   _bottomPanel="BottomPanel/Safe/Bar")],
                [drag, top, bottom])


# ---------------------------------------------------------------------------------------------
# Map widgets: each is its own screen canvas kept over a map point by a WorldAnchor.

def purchase_button():
    core = "Anchor/Core"
    button = core + "/Button"
    return node("PurchaseButton", screen_canvas(4) + [
        comp("WorldAnchor", target="Anchor"),
        comp("PurchaseNodeButton", buttonSwitcher=button, purchaseButton=button,
             unlockText=button + "/Price", visualCore=core)], [
        node("Anchor", [rect((0, 0), (0, 0))], [
            node("Core", [rect((0.5, 0.5), (330, 170), (0, 34), (0.5, 0))], [
                node("Pin", [rect((0.5, 0), (56, 32), (0, -30), (0.5, 0)),
                             image(sprite="Sprites/UI/PinArrow")]),
                node("Button", [rect((0.5, 1), (330, 150), (0, 0), (0.5, 1)),
                                image(sprite="Sprites/UI/Button", sliced=True, raycast=True),
                                shadow(14, 6, 0.3),
                                comp("Button", targetGraphic=button,
                                     colors={"pressedColor": "#D9D9D9",
                                             "disabledColor": "#FFFFFF"}),
                                comp("CameraDragRelay", tapsWorld=False),
                                comp("ButtonSound"),
                                comp("CurrencyButtonSwitcher", _currencyType=1, _button=button,
                                     _buttonBack=button,
                                     _activeButtonBack="Sprites/UI/Button",
                                     _inactiveButtonBack="Sprites/UI/ButtonInactive",
                                     _currencyTextOutline=button + "/Price",
                                     _activeColor="#2A8A43", _inactiveColor="#6E7B88")], [
                    node("Caption", [rect((0.5, 1), (300, 44), (0, -16), (0.5, 1))] +
                         label("str_hub_build", 32, "#FFFFFFE6", outline_distance=2)),
                    node("Icon", [rect((0.5, 0), (76, 76), (-96, 22), (0.5, 0)),
                                  image(sprite="Sprites/Icons/SoftCurrencyButton", scale=1.6)]),
                    node("Price", [rect((0.5, 0), (200, 76), (40, 22), (0.5, 0))] +
                         fitted(text("0", 50, WHITE, MIDDLE_CENTER)) + [outline(3, "#2A8A43")]),
                ]),
            ]),
        ]),
    ])


def income_notification():
    label_path = "Anchor/Label"
    return node("IncomeNotification", screen_canvas(3) + [
        comp("WorldAnchor", target="Anchor"),
        comp("IncomeNotification", ownAnim=label_path, textIncomeBonus=label_path + "/Text",
             ownAnimEvents=label_path)], [
        node("Anchor", [rect((0, 0), (0, 0))], [
            node("Label", [rect((0.5, 0.5), (420, 90)),
                           comp("Animator", controller="Animations/Hub/IncomeNotification"),
                           comp("CanvasGroup"), comp("AnimStopAction")], [
                node("Text", [stretch()] + fitted(text("+0", 56, "#B6FF8A", MIDDLE_CENTER)) +
                     [outline(4, "#1B4D2A")]),
            ]),
        ]),
    ])


def files():
    out = {"Templates/Hub/Interface": interface(),
           "Templates/Hub/PurchaseButton": purchase_button(),
           "Templates/Hub/IncomeNotification": income_notification()}
    out.update(animations())
    return {ASSETS / (path + ".json"): as_json(content) for path, content in out.items()}


def main():
    return write_or_check(files(), "tools/hud/make_hud.py", __doc__)


if __name__ == "__main__":
    sys.exit(main())
