#!/usr/bin/env python3
"""Writes the window templates drawn in the game's look (rounded white panels with a blue
title ribbon, chunky green buttons, soft shadows; colours from engine/render/Palette.h).

  tools/windows/make_window_templates.py          # writes the assets
  tools/windows/make_window_templates.py --check  # exit 1 when an asset differs from its source

Units are canvas units of the 1080x1920 reference canvas; alignment 4 is MiddleCenter.
"""
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2] / "assets"
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1]))
from generated_assets import as_json, write_or_check  # noqa: E402

PANEL = "#FFFFFF"
HEADER = "#3D9BF0"
HEADER_DARK = "#2E7DD1"
TEXT = "#2F3E52"
TEXT_MUTED = "#7F8DA0"
INSET = "#EEF3F8"
BUTTON = "#4FC96A"
BUTTON_DARK = "#36A853"
BUTTON_BLUE = "#43A8F5"
BUTTON_BLUE_DARK = "#2D86D6"
ACCENT = "#FFB638"
BOLD = "Fonts/DejaVuSans-Bold"
REGULAR = "Fonts/DejaVuSans"


def rt(anchor_min=(0.5, 0.5), anchor_max=None, pivot=(0.5, 0.5), pos=(0, 0), size=(100, 100)):
    anchor_max = anchor_min if anchor_max is None else anchor_max
    return {"type": "RectTransform", "fields": {
        "anchorMin": list(anchor_min), "anchorMax": list(anchor_max), "pivot": list(pivot),
        "anchoredPosition": list(pos), "sizeDelta": list(size)}}


def stretch(inset=0):
    return rt((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-2 * inset, -2 * inset))


def image(color, radius=0, raycast=True):
    fields = {"color": color}
    if radius:
        fields["cornerRadius"] = radius
    if not raycast:
        fields["raycastTarget"] = False
    return {"type": "Image", "fields": fields}


def text(size, color, bold=False, align=4, overflow=0, value=""):
    return {"type": "Text", "fields": {
        "text": value, "font": BOLD if bold else REGULAR, "fontSize": size, "color": color,
        "alignment": align, "horizontalOverflow": overflow}}


def outline(color, distance=3):
    return {"type": "Outline", "fields": {"effectColor": color, "effectDistance": distance}}


def shadow(softness, distance, opacity=0.3):
    return {"type": "Shadow", "fields": {
        "effectColor": "#14233A%02X" % int(opacity * 255), "softness": softness,
        "effectDistance": [0, -distance]}}


def loader(key="", parameters=None):
    return {"type": "LocaleLoader", "fields": {"key": key, "parameters": parameters or []}}


def node(name, components, children=None, active=True):
    # Every text of a window shrinks to its box: German runs longer than English and amounts
    # grow to 999aa, so no box can be sized for the longest text it will ever hold.
    if any(c.get("type") == "Text" for c in components):
        components = components + [{"type": "TextFitter"}]
    result = {"name": name}
    if not active:
        result["active"] = False
    result["components"] = components
    if children:
        result["children"] = children
    return result


def chunky_button(name, path, rect, face, base, marker, key="", label_size=54):
    """A darker base under a face with a gloss; the face takes the press tint."""
    return node(name, [rect, shadow(14, 7, 0.25), image(base, 40),
                       {"type": "Button", "fields": {
                           "targetGraphic": path + "/Face",
                           "colors": {"pressedColor": "#D9D9D9FF", "disabledColor": "#FFFFFFFF"}}},
                       *([{"type": marker}] if marker else []),
                       {"type": "OverrideButtonAnimation"}], [
        node("Face", [rt((0, 0), (1, 1), (0.5, 1), (0, 0), (0, -14)), image(face, 40, False)], [
            node("Gloss", [rt((0, 0.5), (1, 1), (0.5, 1), (0, -9), (-32, -14)),
                           image("#FFFFFF29", 30, False)]),
            node("Label", [stretch(10), text(label_size, "#FFFFFF", True), outline(base, 3),
                           loader(key)]),
        ]),
    ])


def header(path, title_key=""):
    """The blue title ribbon with a close button; its bottom corners are squared off."""
    close = node("Close", [rt((1, 1), (1, 1), (0.5, 0.5), (-74, -85), (96, 96)),
                           image("#FFFFFF38", 48),
                           {"type": "Button", "fields": {"colors": {"pressedColor": "#C8C8C8FF"}}},
                           {"type": "CancelWindowButton"}, {"type": "OverrideButtonAnimation"}], [
        node("X", [rt((0, 0), (1, 1), (0.5, 0.5), (0, 4), (0, 0)),
                   text(66, "#FFFFFF", True, value="\u00d7"), outline(HEADER_DARK, 2)]),
    ])
    return node("Header", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 170)), image(HEADER, 56, False)], [
        node("Square", [rt((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 60)), image(HEADER, 0, False)]),
        node("Shine", [rt((0, 1), (1, 1), (0.5, 1), (0, -14), (-60, 56)),
                       image("#FFFFFF1F", 28, False)]),
        # Clear of the close button on both sides, so a centred title never runs under it.
        node("Title", [rt((0, 0), (1, 1), (0.5, 0.5), (0, 0), (-290, 0)),
                       text(56, "#FFFFFF", True, overflow=1), outline(HEADER_DARK, 3),
                       loader(title_key)]),
        close,
    ])


def safe_root():
    """The top node of a window with a fixed panel: it covers the safe area, so the panel is
    centred between the notch and the home bar rather than on the whole screen."""
    return [stretch(), {"type": "SafeArea"}]


def window_fields(kind_fields, **settings):
    fields = {"animationPartWindow": "Panel", "windowAnimationType": 1, "canEscape": True,
              "canClickBlackout": True, "resolutionAdaptationType": 0, "overlapWindowType": 0,
              "blackoutType": 0, "blackoutColor": "#0E1A2B8C", "blurType": 0}
    fields.update(settings)
    fields.update(kind_fields)
    return fields


def system_window():
    badge = node("Badge", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -262), (150, 150)),
                           shadow(12, 6, 0.22), image(ACCENT, 75, False)], [
        node("Mark", [rt((0, 0), (1, 1), (0.5, 0.5), (0, 4), (0, 0)),
                      text(96, "#FFFFFF", True, value="!"), outline("#D98E1A", 3)]),
    ])
    message = node("Message", [rt((0, 1), (1, 1), (0.5, 1), (0, -360), (-140, 230)),
                               text(44, TEXT), loader()])
    button = chunky_button("Button", "Panel/Button",
                           rt((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 110), (600, 150)),
                           BUTTON, BUTTON_DARK, "SubmitWindowButton", label_size=50)
    panel = node("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 30), (920, 800)),
                           shadow(44, 20, 0.35), image(PANEL, 56)],
                 [header("Panel"), badge, message, button])
    return node("SystemWindow", [*safe_root(), {"type": "SystemWindow", "fields": window_fields({
        "button": "Panel/Button", "textButton": "Panel/Button/Face/Label",
        "description": "Panel/Message", "title": "Panel/Header/Title",
        "closeButton": "Panel/Header/Close"})}], [panel])


def info_window():
    """A development window that shows the other components: a link text and a scroll list.
    It stays visible, dimmed, when another window covers it."""
    rows = []
    for i in range(1, 9):
        rows.append(node("Row%d" % i, [rt(), image(PANEL, 22),
                                       {"type": "LayoutElement", "fields": {"preferredHeight": 96}}], [
            node("Badge", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (56, 0), (64, 64)),
                           image("#FF9F43" if i % 2 else "#35C2B0", 32, False)], [
                node("Number", [stretch(), text(30, "#FFFFFF", True, value=str(i))]),
            ]),
            node("Name", [rt((0, 0.5), (0, 0.5), (0, 0.5), (110, 0), (560, 60)),
                          text(38, TEXT, align=3), loader("str_windows_demo_row", [str(i)])]),
        ]))
    content = node("Content", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0)),
                               {"type": "VerticalLayoutGroup", "fields": {
                                   "padding": [16, 16, 16, 16], "spacing": 12,
                                   "childForceExpandHeight": False}},
                               {"type": "ContentSizeFitter", "fields": {"verticalFit": 2}}], rows)
    scroll = node("List", [rt((0.5, 0), (0.5, 0), (0.5, 0), (0, 250), (800, 420)),
                           image(INSET, 28), {"type": "Mask"},
                           {"type": "CustomScrollRect", "fields": {"content": "Panel/List/Content"}}],
                  [content])
    links = node("Links", [rt((0, 1), (1, 1), (0.5, 1), (0, -200), (-140, 170)),
                           {"type": "LinkText", "fields": {
                               "text": "", "font": REGULAR, "fontSize": 38, "color": TEXT_MUTED,
                               "alignment": 4, "linkColor": HEADER_DARK,
                               "links": ["https://fuelhub.example/terms",
                                         "https://fuelhub.example/privacy"]}},
                           loader("str_windows_demo_links")])
    ok = chunky_button("Ok", "Panel/Ok", rt((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 120), (480, 140)),
                       BUTTON_BLUE, BUTTON_BLUE_DARK, "SubmitWindowButton", "str_ok", 50)
    panel = node("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 30), (920, 1080)),
                           shadow(44, 20, 0.35), image(PANEL, 56)],
                 [header("Panel", "str_windows_demo_title"), links, scroll, ok])
    return node("InfoWindow", [*safe_root(), {"type": "BaseWindow", "fields": window_fields(
        {}, overlapWindowType=1)}], [panel])


def hud():
    """The development scene's own interface: a title pill at the top and two buttons at the
    bottom, inside the safe area."""
    title = node("Title", [rt((0.5, 1), (0.5, 1), (0.5, 1), (0, -36), (620, 130)),
                           shadow(20, 10, 0.3), image(HEADER, 65)], [
        node("Label", [stretch(), text(58, "#FFFFFF", True), outline(HEADER_DARK, 4),
                       loader("str_windows_demo_hud")]),
    ])
    message = chunky_button("Message", "Safe/Message",
                            rt((0.5, 0), (0.5, 0), (0.5, 0.5), (-250, 130), (440, 150)),
                            BUTTON_BLUE, BUTTON_BLUE_DARK, None, "str_windows_demo_message", 50)
    tour = chunky_button("Tour", "Safe/Tour",
                         rt((0.5, 0), (0.5, 0), (0.5, 0.5), (250, 130), (440, 150)),
                         BUTTON, BUTTON_DARK, None, "str_windows_demo_tour", 50)
    safe = node("Safe", [stretch(), {"type": "SafeArea"}], [title, message, tour])
    return node("WindowsHud", [rt(), {"type": "Canvas", "fields": {"sortingOrder": 10}},
                               {"type": "CanvasScaler"}, {"type": "CanvasIdentifier"}], [safe])


OUTPUTS = {
    "Templates/Windows/SystemWindow.json": system_window,
    "Templates/DevScenes/InfoWindow.json": info_window,
    "Templates/DevScenes/WindowsHud.json": hud,
}


def write_outputs(outputs, script):
    """Writes each template (path under assets -> content), or with --check tells which drifted."""
    return write_or_check({ROOT / path: as_json(content) for path, content in outputs.items()},
                          script)


def main():
    return write_outputs({path: make() for path, make in OUTPUTS.items()},
                         "tools/windows/make_window_templates.py")


if __name__ == "__main__":
    sys.exit(main())
