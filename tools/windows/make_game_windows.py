#!/usr/bin/env python3
"""Writes the game windows' templates in the game's look (the framework windows' white panels
with a blue title ribbon, chunky price buttons that turn grey when the balance falls short):
the building upgrade window, the buildings list, the transport list, the manager window, the
milestone reward pop-up, their list rows and the animation of the building window's body.

  tools/windows/make_game_windows.py          # writes the assets
  tools/windows/make_game_windows.py --check  # exit 1 when an asset differs from its source

Units are canvas units of the 1080-wide reference canvas (the canvas matches the screen's width,
so a taller phone has more height, a squarer one less); y is up, positions from the anchors.
Long lists stretch with the safe area; fixed panels shrink on screens squarer than 9:16.
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_window_templates import (  # noqa: E402
    write_outputs,
    ACCENT, BOLD, BUTTON_BLUE, BUTTON_BLUE_DARK, HEADER, HEADER_DARK, INSET, PANEL, REGULAR,
    TEXT, TEXT_MUTED, header, image, loader, node, outline, rt, shadow, stretch, text,
    safe_root, window_fields)


GREEN_TEXT = "#2A8A43"
INACTIVE_TEXT = "#6E7B88"
LEFT, CENTER, RIGHT = 3, 4, 5  # MiddleLeft, MiddleCenter, MiddleRight
TOP_LEFT = 0
SOFT, COIN = 1, 3
ROWS = "Templates/Windows/Rows/"


def sprite(path, sliced=False, scale=None, raycast=False, preserve=False, filled=False):
    fields = {"color": "#FFFFFF", "sprite": path, "raycastTarget": raycast}
    if sliced:
        fields["type"] = 1
    if filled:
        fields.update({"type": 3, "fillMethod": 0, "fillOrigin": 0, "fillAmount": 0})
    if scale is not None:
        fields["spriteScale"] = scale
    if preserve:
        fields["preserveAspect"] = True
    return {"type": "Image", "fields": fields}


def label(size, color=TEXT, bold=False, align=CENTER, key=None, params=None, value="",
          overflow=1, line=None):
    parts = [text(size, color, bold, align, overflow, value)]
    if line:
        parts.append(outline(line, 3 if size >= 40 else 2))
    if key is not None:
        parts.append(loader(key, params))
    return parts


def top(y, height, inset=30):
    """A strip across its parent `y` units below the top edge."""
    return rt((0, 1), (1, 1), (0.5, 1), (0, -y), (-2 * inset, height))


def price_button(name, path, rect, caption_key, currency=SOFT, caption_path=None,
                 manager_id=None):
    """A green price button that the switcher turns grey while the price cannot be paid."""
    icon = "Sprites/Icons/SoftCurrencyButton" if currency == SOFT else "Sprites/Icons/CoinButton"
    switcher = {"_currencyType": currency, "_button": path, "_buttonBack": path,
                "_activeButtonBack": "Sprites/UI/Button",
                "_inactiveButtonBack": "Sprites/UI/ButtonInactive",
                "_currencyTextOutline": path + "/Price",
                "_additionalTextOutline": path + "/Caption",
                "_activeColor": GREEN_TEXT, "_inactiveColor": INACTIVE_TEXT}
    if manager_id:
        switcher["_managerId"] = manager_id
    return node(name, [rect, sprite("Sprites/UI/Button", sliced=True, raycast=True),
                       shadow(14, 6, 0.3),
                       {"type": "Button", "fields": {
                           "targetGraphic": path,
                           "colors": {"pressedColor": "#D9D9D9", "disabledColor": "#FFFFFF"}}},
                       {"type": "CurrencyButtonSwitcher", "fields": switcher}], [
        node("Caption", [rt((0, 1), (1, 1), (0.5, 1), (0, -14), (-20, 44))] +
             label(32, "#FFFFFFE6", True, key=caption_key, line=GREEN_TEXT)),
        node("Icon", [rt((0.5, 0), (0.5, 0), (0.5, 0), (-92, 20), (72, 72)),
                      sprite(icon, scale=1.5, preserve=True)]),
        # Starts right of the icon: a long amount shrinks inside the box, never over the icon.
        node("Price", [rt((0.5, 0), (0.5, 0), (0.5, 0), (46, 20), (190, 72))] +
             label(50, "#FFFFFF", True, value="0", line=GREEN_TEXT)),
    ])


def progress_bar(name, path, rect, fill="Sprites/UI/SliderFill"):
    return node(name, [rect, sprite("Sprites/UI/SliderTrack", sliced=True),
                       {"type": "SliderView", "fields": {"_filler": path + "/Fill",
                                                         "_increasing": True,
                                                         "_animated": True}}], [
        node("Fill", [stretch(4), sprite(fill, filled=True)]),
    ])


def pill(name, rect, color, radius, parts, active=True):
    """A coloured shape with a text on it: a node draws one graphic, so the text is a child."""
    return node(name, [rect, image(color, radius, False)],
                [node("Label", [stretch()] + parts)], active=active)


def level_pill(name, rect, color=HEADER, line=HEADER_DARK):
    return pill(name, rect, color, 30, label(34, "#FFFFFF", True, line=line,
                                             key="str_level_abbreviated", params=["0"]))


def manager_card(name, path, rect):
    """A small manager card: the rarity's card, the portrait and the level; a tap opens the
    manager."""
    return node(name, [rect,
                       {"type": "Button", "fields": {"targetGraphic": path + "/Back",
                                                     "colors": {"pressedColor": "#D9D9D9"}}},
                       {"type": "OverrideButtonAnimation"},
                       {"type": "ManagerPreview", "fields": {
                           "_icon": path + "/Back/Icon", "_back": path + "/Back",
                           "_button": path,
                           "_level": path + "/Level/Label"}}], [
        node("Back", [rt((0, 0), (1, 1), (0.5, 0.5), (0, 16), (0, -32)),
                      sprite("Sprites/Managers/CardCommon", raycast=True), shadow(12, 5, 0.3)], [
            node("Icon", [stretch(8), sprite("", preserve=True)]),
        ]),
        level_pill("Level", rt((0.5, 0), (0.5, 0), (0.5, 0), (0, 0), (150, 56)), ACCENT,
                   "#D98E1A"),
    ])


def arrow(name, rect, glyph):
    return node(name, [rect, shadow(12, 6, 0.3), image(BUTTON_BLUE_DARK, 55, True),
                       {"type": "Button", "fields": {"colors": {"pressedColor": "#C8C8C8"}}},
                       {"type": "OverrideButtonAnimation"}], [
        node("Face", [rt((0, 0), (1, 1), (0.5, 0.5), (0, 5), (-10, -10)),
                      image(BUTTON_BLUE, 50, False)], [
            node("Glyph", [stretch()] + label(54, "#FFFFFF", True, value=glyph,
                                              line=BUTTON_BLUE_DARK)),
        ]),
    ])


# ---------------------------------------------------------------------------------------------
# The building window.

def upgrade_panel(name, base, kind, y):
    """The income or the speed panel of the building window; `base` is its path."""
    title_key = "str_upgrade_%s_title" % kind
    hint_key = "str_upgrade_%s_hint" % kind
    content = [
        node("Title", [rt((0, 1), (0, 1), (0, 1), (40, -28), (420, 60))] +
             label(44, TEXT, True, LEFT, key=title_key)),
        pill("Factor", rt((1, 1), (1, 1), (1, 1), (-36, -30), (150, 56)), ACCENT, 28,
             label(36, "#FFFFFF", True, line="#D98E1A", value="x1")),
        node("LevelCurrent", [rt((0, 1), (0, 1), (0, 0.5), (40, -125), (170, 56))] +
             label(36, TEXT, True, LEFT, key="str_level_abbreviated", params=["0"])),
        progress_bar("Bar", base + "/Bar", rt((0, 1), (1, 1), (0.5, 0.5), (0, -125), (-440, 44))),
        node("LevelNext", [rt((1, 1), (1, 1), (1, 0.5), (-40, -125), (170, 56))] +
             label(36, TEXT_MUTED, True, RIGHT, key="str_level_abbreviated", params=["0"])),
        node("Hint", [rt((0, 0), (0, 0), (0, 0), (40, 34), (430, 120))] +
             label(32, TEXT_MUTED, False, LEFT, key=hint_key, overflow=0)),
        price_button("Button", base + "/Button",
                     rt((1, 0), (1, 0), (1, 0), (-36, 30), (360, 150)),
                     "str_button_upgrade"),
    ]
    fields = {"_upgradeButton": base + "/Button", "_buttonSwitcher": base + "/Button",
              "_upgradeCost": base + "/Button/Price", "_progressBar": base + "/Bar",
              "_levelCurrent": base + "/LevelCurrent", "_levelNext": base + "/LevelNext",
              "_inc": base + "/Factor/Label"}
    children = content
    if kind == "speed":
        # The whole upgrade lives in "Upgrade", the top-speed note in "Max"; a level gated by
        # the manager shows "Locked" where the button stands.
        upgrade_base = base + "/Upgrade"
        content = upgrade_panel_content_rebased(content, base, upgrade_base)
        locked = lock_note("Locked", rt((1, 0), (1, 0), (1, 0), (-36, 30), (420, 150)),
                           "str_unlock_object_desc", back=PANEL, size=32)
        locked["active"] = False
        upgrade = node("Upgrade", [stretch()], content + [locked])
        maximum = node("Max", [stretch()], [
            node("Title", [rt((0, 1), (0, 1), (0, 1), (40, -28), (420, 60))] +
                 label(44, TEXT, True, LEFT, key=title_key)),
            pill("Badge", rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -30), (560, 130)), ACCENT,
                 75, label(48, "#FFFFFF", True, line="#D98E1A", key="str_upgrade_speed_max")),
        ], active=False)
        children = [upgrade, maximum]
        fields = {k: v.replace(base + "/", upgrade_base + "/") for k, v in fields.items()}
        fields.update({"_upgradePanel": upgrade_base, "_maxUpgradePanel": base + "/Max",
                       "_unlockDescription": upgrade_base + "/Locked/Text",
                       "_lockedPanel": upgrade_base + "/Locked"})
        fields["_upgradeButton"] = upgrade_base + "/Button"
    component = "UpgradeObjectIncomePanel" if kind == "income" else "UpgradeObjectSpeedPanel"
    return node(name, [top(y, 400), image(INSET, 36, False),
                       {"type": component, "fields": fields}], children)


def upgrade_panel_content_rebased(content, base, new_base):
    text_out = json.dumps(content).replace('"' + base + "/", '"' + new_base + "/")
    return json.loads(text_out)


def upgrade_object_window():
    p = "Panel"
    body = p + "/Body"
    info = body + "/Info"
    info_children = [
        node("IconBack", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (140, 0), (220, 220)),
                          image(PANEL, 110, False)], [
            node("Icon", [stretch(20), sprite("Sprites/Icons/Group_spawners", preserve=True)]),
        ]),
        node("IncomeCaption", [rt((0, 1), (0, 1), (0, 1), (280, -34), (340, 50))] +
             label(32, TEXT_MUTED, True, LEFT, key="str_object_income_caption")),
        node("IncomeValue", [rt((0, 1), (0, 1), (0, 1), (280, -84), (340, 90))] +
             label(72, "#4FC96A", True, LEFT, value="0", line="#1E6E36")),
        node("CycleCaption", [rt((0, 1), (0, 1), (0, 1), (280, -190), (200, 50))] +
             label(32, TEXT_MUTED, True, LEFT, key="str_object_cycle_caption")),
        node("CycleValue", [rt((0, 1), (0, 1), (0, 1), (470, -186), (150, 56))] +
             label(40, TEXT, True, LEFT, key="str_second_format", params=["0"])),
        # Far enough in from the edge that the ▶ arrow over the panel's border leaves it free.
        manager_card("Manager", info + "/Manager",
                     rt((1, 0.5), (1, 0.5), (1, 0.5), (-56, 0), (200, 250))),
    ]
    body_node = node("Body", [rt((0, 0), (1, 1), (0.5, 0.5), (0, -85), (0, -170)),
                              {"type": "CanvasGroup"},
                              {"type": "Animator",
                               "fields": {"controller": "Animations/Windows/ObjectSwitch"}}], [
        node("Info", [top(24, 300), image(INSET, 36, False)], info_children),
        upgrade_panel("Income", body + "/Income", "income", 354),
        upgrade_panel("Speed", body + "/Speed", "speed", 784),
    ])
    arrows = [arrow("Prev", rt((0, 1), (0, 1), (0.5, 0.5), (6, -344), (110, 110)), "\u25c0"),
              arrow("Next", rt((1, 1), (1, 1), (0.5, 0.5), (-6, -344), (110, 110)), "\u25b6")]
    panel = node("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -20), (960, 1400)),
                           shadow(44, 20, 0.35), image(PANEL, 56)],
                 [header(p), body_node] + arrows)
    fields = {"_prevButton": p + "/Prev", "_nextButton": p + "/Next", "_hub": p,
              "_animator": body, "_name": p + "/Header/Title", "_icon": info + "/IconBack/Icon",
              "_incomeValue": info + "/IncomeValue", "_speedValue": info + "/CycleValue",
              "_managerPreview": info + "/Manager", "_incomePanel": body + "/Income",
              "_speedPanel": body + "/Speed"}
    # Stays in sight, dimmed, under the manager window and a milestone's reward.
    return node("UpgradeObjectWindow", [*safe_root(), {"type": "UpgradeObjectWindow", "fields":
                                                    window_fields(fields, overlapWindowType=1,
                                                                  resolutionAdaptationType=2)}],
                [panel])


# ---------------------------------------------------------------------------------------------
# Lists.

def list_window(name, kind, title_key, row_path):
    """A tall panel inside the safe area with a scrolling list under its title."""
    base = "Safe/Panel"
    content = node("Content", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
                               {"type": "VerticalLayoutGroup", "fields": {
                                   "padding": [18, 18, 18, 18], "spacing": 16,
                                   "childForceExpandHeight": False}},
                               {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}])
    scroll = node("List", [rt((0, 0), (1, 1), (0.5, 0.5), (0, -80), (-48, -220)),
                           image(INSET, 36), {"type": "Mask"},
                           {"type": "CustomScrollRect", "fields": {
                               "content": base + "/List/Content"}}], [content])
    # A short screen has little height to spare: the list keeps a thin margin, not a band.
    panel = node("Panel", [rt((0.5, 0), (0.5, 1), (0.5, 0.5), (0, 0), (980, -170)),
                           shadow(44, 20, 0.35), image(PANEL, 56)],
                 [header(base, title_key), scroll])
    safe = node("Safe", [stretch(), {"type": "SafeArea"}], [panel])
    fields = ({"_objectIncomeItem": row_path, "_container": base + "/List/Content"}
              if kind == "objects" else
              {"_transportItem": row_path, "_container": base + "/List/Content"})
    return node(name, [stretch(), {"type": name, "fields": window_fields(
        fields, animationPartWindow="Safe/Panel", overlapWindowType=1)}], [safe])


def row_frame(height):
    return [rt(), image(PANEL, 30), shadow(14, 5, 0.18),
            {"type": "LayoutElement", "fields": {"preferredHeight": height}}]


def icon_badge(name, icon, color="#E4F1FD"):
    return node(name, [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (106, 0), (168, 168)),
                       image(color, 84, False)], [
        node("Icon", [stretch(14), sprite(icon, preserve=True)]),
    ])


def lock_note(name, rect, text_key, back="#EEF3F8", size=28):
    """A padlock and what unlocks it, on `back` (it must differ from what lies beneath)."""
    return node(name, [rect, image(back, 34, False)], [
        node("Padlock", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (40, 4), (44, 40)),
                         image(TEXT_MUTED, 10, False)], [
            node("Shackle", [rt((0.5, 1), (0.5, 1), (0.5, 0), (0, -6), (30, 28)),
                             image(TEXT_MUTED, 15, False)], [
                node("Hole", [stretch(6), image(back, 9, False)]),
            ]),
        ]),
        node("Text", [rt((0, 0), (1, 1), (0.5, 0.5), (30, 0), (-84, -16))] +
             label(size, TEXT_MUTED, True, LEFT, key=text_key, params=[""], overflow=0)),
    ])


def object_row():
    right = rt((1, 0.5), (1, 0.5), (1, 0.5), (-26, 0), (320, 160))
    built = node("Built", [right], [
        level_pill("Level", rt((1, 1), (1, 1), (1, 1), (0, -4), (150, 56))),
        node("Income", [rt((0, 0), (1, 0), (0.5, 0), (0, 6), (0, 70))] +
             label(40, GREEN_TEXT, True, RIGHT, key="str_income_per_minute", params=["0"])),
    ], active=False)
    fields = {"_name": "Name", "_description": "Description", "_icon": "IconBack/Icon",
              "_unlockButton": "Buy", "_buttonSwitcher": "Buy", "_unlockCost": "Buy/Price",
              "_unlocked": "Built", "_locked": "Locked", "_unlockDescription": "Locked/Text",
              "_level": "Built/Level/Label", "_income": "Built/Income", "_openButton": "."}
    # A built row is a button onto its building; unbuilt rows keep their plain look.
    opens = {"type": "Button", "fields": {"targetGraphic": ".", "colors": {
        "pressedColor": "#DCE6F0", "disabledColor": "#FFFFFF"}}}
    return node("ObjectIncomeRow", row_frame(210) + [
        opens, {"type": "ObjectIncomePanelView", "fields": fields}], [
        icon_badge("IconBack", "Sprites/Icons/Group_spawners"),
        node("Name", [rt((0, 1), (0, 1), (0, 1), (210, -26), (330, 56))] +
             label(36, TEXT, True, LEFT, key="")),
        node("Description", [rt((0, 1), (0, 1), (0, 1), (210, -84), (320, 110))] +
             label(28, TEXT_MUTED, False, TOP_LEFT, key="", overflow=0)),
        built,
        price_button("Buy", "Buy", right, "str_btn_buy"),
        lock_note("Locked", right, "str_unlock_object_desc"),
    ])


def transport_row():
    right = rt((1, 0.5), (1, 0.5), (1, 0.5), (-26, 0), (300, 170))
    def stat(name, key, x):
        return node(name, [rt((0, 0), (0, 0), (0, 0), (x, 16), (170, 76))], [
            node("Caption", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 30))] +
                 label(26, TEXT_MUTED, True, LEFT, key=key)),
            node("Value", [rt((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 44))] +
                 label(38, TEXT, True, LEFT, value="0")),
        ])
    unlocked = node("Unlocked", [stretch()], [
        stat("Speed", "str_transport_speed", 210),
        stat("Capacity", "str_transport_capacity", 390),
        price_button("Upgrade", "Unlocked/Upgrade", right, "str_btn_upgrade"),
        manager_card("Manager", "Unlocked/Manager",
                     rt((1, 0.5), (1, 0.5), (1, 0.5), (-70, 0), (160, 200))),
        node("Managed", [rt((1, 0.5), (1, 0.5), (1, 0.5), (-26, 0), (300, 150))] +
             label(30, "#B9741A", True, CENTER, key="str_transport_managed", overflow=0),
             active=False),
    ])
    fields = {"_name": "Name", "_level": "Level/Label", "_icon": "IconBack/Icon",
              "_speedValue": "Unlocked/Speed/Value", "_capacityValue": "Unlocked/Capacity/Value",
              "_managerPreview": "Unlocked/Manager", "_upgradeButton": "Unlocked/Upgrade",
              "_buttonSwitcher": "Unlocked/Upgrade", "_upgradeCost": "Unlocked/Upgrade/Price",
              "_upgradeDesc": "Unlocked/Upgrade/Caption", "_unlockedPanel": "Unlocked",
              "_lockedPanel": "Locked", "_unlockDescription": "Locked/Text",
              "_managedNote": "Unlocked/Managed"}
    return node("TransportRow", row_frame(230) + [
        {"type": "TransportPanelView", "fields": fields}], [
        icon_badge("IconBack", "Sprites/Icons/Transport", "#FDEDEA"),
        node("Name", [rt((0, 1), (0, 1), (0, 1), (210, -24), (330, 56))] +
             label(40, TEXT, True, LEFT, key="")),
        level_pill("Level", rt((0, 1), (0, 1), (0, 1), (210, -84), (140, 48))),
        unlocked,
        lock_note("Locked", right, "str_unlock_object_desc"),
    ])


# ---------------------------------------------------------------------------------------------
# The manager window and the reward pop-up.

def upgrade_manager_window():
    p = "Panel"
    card = node("Card", [rt((0.5, 1), (0.5, 1), (0.5, 1), (0, -210), (400, 400)),
                         shadow(24, 10, 0.35), sprite("Sprites/Managers/CardCommon")], [
        node("Icon", [stretch(20), sprite("", preserve=True)]),
    ])
    rarity = pill("Rarity", rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -650), (300, 64)),
                  HEADER_DARK, 32, label(34, "#FFFFFF", True, key="str_manager_Common_rarity"))
    level = node("Level", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -740), (600, 70))] +
                 label(56, TEXT, True, key="str_level", params=["0"]))
    effect = node("Effect", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -820), (760, 56))] +
                  label(36, GREEN_TEXT, True, key="str_manager_effect_income", params=["", ""]))
    cards = node("Cards", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -920), (720, 80))], [
        node("Icon", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (40, 0), (80, 80)),
                      sprite("Sprites/Icons/Card", preserve=True)]),
        progress_bar("Bar", p + "/Cards/Bar",
                     rt((0, 0.5), (1, 0.5), (0.5, 0.5), (-20, 0), (-240, 48))),
        node("Count", [rt((1, 0.5), (1, 0.5), (1, 0.5), (0, 0), (150, 60))] +
             label(40, TEXT, True, RIGHT, value="0/0")),
    ])
    cost = node("Cost", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -1020), (720, 70))], [
        node("CoinIcon", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-170, 0), (64, 64)),
                          sprite("Sprites/Icons/CoinButton", preserve=True)]),
        node("Coins", [rt((0.5, 0.5), (0.5, 0.5), (0, 0.5), (-130, 0), (200, 60))] +
             label(40, TEXT, True, LEFT, value="0/0")),
        node("CardIcon", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (90, 0), (60, 60)),
                          sprite("Sprites/Icons/Card", preserve=True)]),
        node("Cards", [rt((0.5, 0.5), (0.5, 0.5), (0, 0.5), (130, 0), (200, 60))] +
             label(40, TEXT, True, LEFT, value="0/0")),
    ])
    hint = node("Hint", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -1020), (720, 70))] +
                label(34, TEXT_MUTED, True, key="str_manager_unlock_hint"), active=False)
    button = price_button("Button", p + "/Button",
                          rt((0.5, 0), (0.5, 0), (0.5, 0), (0, 50), (520, 170)),
                          "str_button_upgrade", currency=COIN)
    maximum = pill("Max", rt((0.5, 0), (0.5, 0), (0.5, 0), (0, 60), (620, 150)), ACCENT, 75,
                   label(50, "#FFFFFF", True, line="#D98E1A", key="str_max_level"), active=False)
    panel = node("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -10), (900, 1380)),
                           shadow(44, 20, 0.35), image(PANEL, 56)],
                 [header(p), card, rarity, level, effect, cards, cost, hint, button, maximum])
    fields = {"_name": p + "/Header/Title", "_rarity": p + "/Rarity/Label", "_level": p + "/Level",
              "_icon": p + "/Card/Icon", "_back": p + "/Card", "_progressBar": p + "/Cards/Bar",
              "_cardsQuantityProgress": p + "/Cards/Count", "_maxUpgradePanel": p + "/Max",
              "_upgradeButton": p + "/Button", "_buttonSwitcher": p + "/Button",
              "_upgradeButtonText": p + "/Button/Caption", "_cardsCost": p + "/Cost/Cards",
              "_upgradeCost": p + "/Cost/Coins", "_costCondition": p + "/Cost",
              "_unlockHint": p + "/Hint",
              "_effect": p + "/Effect", "_buttonPrice": p + "/Button/Price"}
    window = window_fields(fields, resolutionAdaptationType=2, overlapWindowType=1)
    return node("UpgradeManagerWindow", [*safe_root(), {"type": "UpgradeManagerWindow",
                                                     "fields": window}], [panel])


def reward_window():
    p = "Panel"
    slots, icons, backs, counts = [], [], [], []
    row = p + "/Rewards"
    items = []
    for i in range(3):
        name = "Card%d" % (i + 1)
        # The row does not size its items, so each carries the size it is drawn at.
        items.append(node(name, [rt(size=(180, 260)), {"type": "LayoutElement", "fields": {
            "preferredWidth": 180, "preferredHeight": 260}}], [
            node("Back", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 200)),
                          sprite("Sprites/Managers/CardCommon"), shadow(14, 6, 0.3)], [
                node("Icon", [stretch(10), sprite("", preserve=True)]),
            ]),
            node("Count", [rt((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 60))] +
                 label(44, TEXT, True, value="x0")),
        ]))
        slots.append("%s/%s" % (row, name))
        icons.append("%s/%s/Back/Icon" % (row, name))
        backs.append("%s/%s/Back" % (row, name))
        counts.append("%s/%s/Count" % (row, name))
    items.append(node("Coins", [rt(size=(180, 260)), {"type": "LayoutElement", "fields": {
        "preferredWidth": 180, "preferredHeight": 260}}], [
        node("Icon", [rt((0, 1), (1, 1), (0.5, 1), (0, -20), (-20, 160)),
                      sprite("Sprites/Icons/Coin", preserve=True)]),
        node("Value", [rt((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 60))] +
             label(44, "#D98E1A", True, value="+0")),
    ]))
    rewards = node("Rewards", [rt((0, 1), (1, 1), (0.5, 1), (0, -420), (-80, 270)),
                               {"type": "HorizontalLayoutGroup", "fields": {
                                   "spacing": 20, "childAlignment": 4, "childControlWidth": False,
                                   "childControlHeight": False, "childForceExpandWidth": False,
                                   "childForceExpandHeight": False}}], items)
    star = node("Badge", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -262), (150, 150)),
                          shadow(12, 6, 0.22), image(ACCENT, 75, False)], [
        node("Mark", [rt((0, 0), (1, 1), (0.5, 0.5), (0, 4), (0, 0))] +
             label(96, "#FFFFFF", True, value="\u2605", line="#D98E1A")),
    ])
    description = node("Message", [rt((0, 1), (1, 1), (0.5, 1), (0, -340), (-100, 70))] +
                       label(42, TEXT, True, key="str_reward_milestone_desc", params=["", ""]))
    collect = node("Collect", [rt((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 110), (560, 150)),
                               shadow(14, 7, 0.25), image("#36A853", 40),
                               {"type": "Button", "fields": {
                                   "targetGraphic": p + "/Collect/Face",
                                   "colors": {"pressedColor": "#D9D9D9"}}},
                               {"type": "SubmitWindowButton"},
                               {"type": "OverrideButtonAnimation"}], [
        node("Face", [rt((0, 0), (1, 1), (0.5, 1), (0, 0), (0, -14)), image("#4FC96A", 40, False)], [
            node("Label", [stretch(10)] + label(52, "#FFFFFF", True, key="str_reward_collect",
                                                line="#36A853")),
        ]),
    ])
    panel = node("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 30), (920, 1000)),
                           shadow(44, 20, 0.35), image(PANEL, 56)],
                 [header(p, "str_reward_title"), star, description, rewards, collect])
    fields = {"_description": p + "/Message", "_coinsSlot": row + "/Coins",
              "_coinsValue": row + "/Coins/Value", "_cardSlots": slots, "_cardIcons": icons,
              "_cardBacks": backs, "_cardCounts": counts}
    return node("RewardWindow", [*safe_root(), {"type": "RewardWindow", "fields": window_fields(
        fields, resolutionAdaptationType=2, canClickBlackout=False)}], [panel])


def object_switch_animation():
    """The building window's body when the arrows step to another building."""
    show = {"length": 0.24, "curves": [
        {"property": "scale", "interpolation": "smooth",
         "keys": [[0, 0.94, 0.94, 1], [0.14, 1.02, 1.02, 1], [0.24, 1, 1, 1]]},
        {"property": "alpha", "interpolation": "smooth", "keys": [[0, 0.35], [0.14, 1]]}]}
    controller = {"defaultState": "Idle", "parameters": [],
                  "states": [{"name": "Idle"},
                             {"name": "Show", "clip": "Animations/Windows/ObjectSwitchShow"}],
                  "transitions": []}
    return {"Animations/Windows/ObjectSwitchShow.json": show,
            "Animations/Windows/ObjectSwitch.json": controller}


def outputs():
    out = {
        "Templates/Windows/UpgradeObjectWindow.json": upgrade_object_window(),
        "Templates/Windows/ObjectsIncomeWindow.json": list_window(
            "ObjectsIncomeWindow", "objects", "str_objects_window_title", ROWS + "ObjectIncomeRow"),
        "Templates/Windows/TransportWindow.json": list_window(
            "TransportWindow", "transport", "str_transport_window_title", ROWS + "TransportRow"),
        "Templates/Windows/Rows/ObjectIncomeRow.json": object_row(),
        "Templates/Windows/Rows/TransportRow.json": transport_row(),
        "Templates/Windows/UpgradeManagerWindow.json": upgrade_manager_window(),
        "Templates/Windows/RewardWindow.json": reward_window(),
    }
    out.update(object_switch_animation())
    return out


def main():
    return write_outputs(outputs(), "tools/windows/make_game_windows.py")


if __name__ == "__main__":
    sys.exit(main())
