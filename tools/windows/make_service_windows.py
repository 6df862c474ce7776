#!/usr/bin/env python3
"""Writes the loader scene and the player-service windows (consent, rating) in the game's look,
with the helpers of make_window_templates.py.

  tools/windows/make_service_windows.py          # writes the assets
  tools/windows/make_service_windows.py --check  # exit 1 when an asset differs from its source

Units are canvas units of the 1080x1920 reference canvas; alignment 4 is MiddleCenter.
"""
import pathlib
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_window_templates import (  # noqa: E402
    write_outputs,
    ACCENT, BOLD, BUTTON, BUTTON_BLUE, BUTTON_BLUE_DARK, BUTTON_DARK, HEADER_DARK, INSET, PANEL,
    REGULAR, TEXT, TEXT_MUTED, chunky_button, header, image, loader, node, outline, rt,
    safe_root, shadow, stretch, text, window_fields)


def panel(size, children, y=30):
    return node("Panel", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, y), size),
                          shadow(44, 20, 0.35), image(PANEL, 56)], children)


def badge(y, color, mark, ring):
    return node("Badge", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, y), (150, 150)),
                          shadow(12, 6, 0.22), image(color, 75, False)], [
        node("Mark", [rt((0, 0), (1, 1), (0.5, 0.5), (0, 4), (0, 0)),
                      text(84, "#FFFFFF", True, value=mark), outline(ring, 3)]),
    ])


def gdpr_window():
    """Consent: a shield badge, a short explanation, the two links and one button. It cannot
    be dismissed by the back key or a tap outside: it is answered with the button."""
    message = node("Message", [rt((0, 1), (1, 1), (0.5, 1), (0, -350), (-140, 200)),
                               text(42, TEXT), loader("str_gdpr_description")])
    links = node("Links", [rt((0, 1), (1, 1), (0.5, 1), (0, -560), (-140, 150)),
                           {"type": "LinkText", "fields": {
                               "text": "", "font": REGULAR, "fontSize": 38, "color": TEXT_MUTED,
                               "alignment": 4, "linkColor": HEADER_DARK, "links": []}},
                           loader("str_gdpr_links")])
    accept = chunky_button("Accept", "Panel/Accept",
                           rt((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 115), (600, 150)),
                           BUTTON, BUTTON_DARK, "SubmitWindowButton", "str_gdpr_accept", 50)
    head = header("Panel", "str_gdpr_title")
    # The close cross would read as "no": consent is given with the button only.
    head["children"] = [c for c in head["children"] if c["name"] != "Close"]
    body = panel((920, 900), [head, badge(-262, BUTTON_BLUE, "\u2713", BUTTON_BLUE_DARK),
                              message, links, accept])
    return node("GDPRWindow", [*safe_root(), {"type": "GDPRWindow", "fields": window_fields(
        {"linkText": "Panel/Links"}, canEscape=False, canClickBlackout=False)}], [body])


def stars():
    items = []
    for i in range(5):
        items.append(node("Star%d" % (i + 1), [
            rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), ((i - 2) * 130, 0), (120, 120)),
            text(110, ACCENT, True, value="\u2605"), outline("#D98E1A", 3)]))
    return node("Stars", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -280), (700, 130))], items)


def rate_us_window():
    message = node("Message", [rt((0, 1), (1, 1), (0.5, 1), (0, -380), (-140, 200)),
                               text(44, TEXT), loader("str_rateus_description")])
    later = chunky_button("Later", "Panel/Later",
                          rt((0.5, 0), (0.5, 0), (0.5, 0.5), (-205, 115), (380, 140)),
                          INSET, "#C9D3DE", "CancelWindowButton", "str_rateus_later", 46)
    later["children"][0]["children"][1]["components"][1]["fields"]["color"] = TEXT
    rate = chunky_button("Rate", "Panel/Rate",
                         rt((0.5, 0), (0.5, 0), (0.5, 0.5), (205, 115), (380, 140)),
                         BUTTON, BUTTON_DARK, "SubmitWindowButton", "str_rateus_rate", 46)
    body = panel((920, 820), [header("Panel", "str_rateus_title"), stars(), message, later, rate])
    return node("RateUsWindow", [*safe_root(), {"type": "RateUsWindow", "fields": window_fields(
        {"description": "Panel/Message"})}], [body])


def welcome_back_window():
    """What the hub earned while the player was away, on a green band with the cash icon; the
    cap line shows only when the time away ran past it."""
    away = node("Away", [rt((0, 1), (1, 1), (0.5, 1), (0, -210), (-120, 70)),
                         text(42, TEXT), loader("str_welcome_back_away")])
    earned = node("Earned", [rt((0, 1), (1, 1), (0.5, 1), (0, -290), (-120, 60)),
                             text(38, TEXT_MUTED), loader("str_welcome_back_earned")])
    band = node("Band", [rt((0.5, 1), (0.5, 1), (0.5, 1), (0, -370), (760, 170)),
                         image(INSET, 40, False)], [
        node("Icon", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (110, 0), (140, 140)),
                      {"type": "Image", "fields": {"sprite": "Sprites/Icons/SoftCurrency",
                                                   "raycastTarget": False}}]),
        node("Amount", [rt((0, 0), (1, 1), (0.5, 0.5), (80, 0), (-220, 0)),
                        text(88, "#2FA24A", True, overflow=1), outline("#FFFFFF", 4)]),
    ])
    cap = node("Cap", [rt((0, 1), (1, 1), (0.5, 1), (0, -570), (-140, 110)),
                       text(34, "#D9822B"), loader("str_welcome_back_cap")], active=False)
    collect = chunky_button("Collect", "Panel/Collect",
                            rt((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 115), (560, 150)),
                            BUTTON, BUTTON_DARK, "SubmitWindowButton", "str_welcome_back_collect",
                            52)
    body = panel((920, 900), [header("Panel", "str_welcome_back_title"), away, earned, band, cap,
                              collect])
    return node("WelcomeBackWindow", [*safe_root(), {"type": "WelcomeBackWindow", "fields":
                                                  window_fields({
                                                      "away": "Panel/Away",
                                                      "amount": "Panel/Band/Amount",
                                                      "cap": "Panel/Cap"})}], [body])


def switch_row(name, key, y):
    """A settings line: its name on the left, an on/off pill on the right."""
    path = "Panel/Rows/%s" % name
    pill = node("Switch", [rt((1, 0.5), (1, 0.5), (1, 0.5), (-30, 0), (200, 90)),
                           image("#FFFFFF00", 45),
                           {"type": "Button", "fields": {"targetGraphic": path + "/Switch/On",
                                                         "colors": {"pressedColor": "#D9D9D9FF"}}},
                           {"type": "OverrideButtonAnimation"}], [
        node("On", [stretch(), image(BUTTON, 45, False)], [
            node("Knob", [rt((1, 0.5), (1, 0.5), (1, 0.5), (-8, 0), (74, 74)),
                          image("#FFFFFF", 37, False)]),
            node("Label", [rt((0, 0), (1, 1), (0.5, 0.5), (-38, 0), (-80, 0)),
                           text(34, "#FFFFFF", True), loader("str_settings_on")]),
        ]),
        node("Off", [stretch(), image("#BFC8D2", 45, False)], [
            node("Knob", [rt((0, 0.5), (0, 0.5), (0, 0.5), (8, 0), (74, 74)),
                          image("#FFFFFF", 37, False)]),
            node("Label", [rt((0, 0), (1, 1), (0.5, 0.5), (38, 0), (-80, 0)),
                           text(34, "#FFFFFF", True), loader("str_settings_off")]),
        ], active=False),
    ])
    return node(name, [rt((0, 1), (1, 1), (0.5, 1), (0, y), (0, 120)), image(INSET, 30, False),
                       {"type": "SettingsSwitcher", "fields": {
                           "_button": path + "/Switch", "_on": path + "/Switch/On",
                           "_off": path + "/Switch/Off"}}], [
        node("Name", [rt((0, 0), (1, 1), (0, 0.5), (40, 0), (-300, 0)),
                      text(42, TEXT, align=3), loader(key)]),
        pill,
    ])


def choice_row(name, key, y):
    """A settings line whose button shows the current choice and moves to the next one."""
    path = "Panel/Rows/%s" % name
    button = node("Choice", [rt((1, 0.5), (1, 0.5), (1, 0.5), (-30, 0), (300, 90)),
                             shadow(8, 4, 0.2), image(BUTTON_BLUE_DARK, 30),
                             {"type": "Button", "fields": {"targetGraphic": path + "/Choice/Face",
                                                           "colors": {"pressedColor": "#D9D9D9FF"}}},
                             {"type": "OverrideButtonAnimation"}], [
        node("Face", [rt((0, 0), (1, 1), (0.5, 1), (0, 0), (0, -8)), image(BUTTON_BLUE, 30, False)], [
            node("Label", [stretch(6), text(38, "#FFFFFF", True, overflow=1),
                           outline(BUTTON_BLUE_DARK, 2)]),
        ]),
    ])
    return node(name, [rt((0, 1), (1, 1), (0.5, 1), (0, y), (0, 120)), image(INSET, 30, False)], [
        node("Name", [rt((0, 0), (1, 1), (0, 0.5), (40, 0), (-400, 0)),
                      text(42, TEXT, align=3), loader(key)]),
        button,
    ])


def settings_window():
    rows = [switch_row("Music", "str_settings_music", 0),
            switch_row("Sounds", "str_settings_sound", -140),
            switch_row("Vibration", "str_settings_vibration", -280),
            switch_row("Notifications", "str_settings_notifications", -420),
            choice_row("Language", "str_settings_language", -560),
            choice_row("Notation", "str_settings_notation", -700)]
    list_node = node("Rows", [rt((0, 1), (1, 1), (0.5, 1), (0, -210), (-100, 820))], rows)
    done = chunky_button("Done", "Panel/Done",
                         rt((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 110), (480, 140)),
                         BUTTON, BUTTON_DARK, "SubmitWindowButton", "str_ok", 50)
    body = panel((920, 1260), [header("Panel", "str_settings_title"), list_node, done])
    return node("SettingsWindow", [*safe_root(), {"type": "SettingsWindow", "fields": window_fields({
        "music": "Panel/Rows/Music", "sounds": "Panel/Rows/Sounds",
        "vibration": "Panel/Rows/Vibration", "notifications": "Panel/Rows/Notifications",
        "languageButton": "Panel/Rows/Language/Choice",
        "languageLabel": "Panel/Rows/Language/Choice/Face/Label",
        "notationButton": "Panel/Rows/Notation/Choice",
        "notationLabel": "Panel/Rows/Notation/Choice/Face/Label"},
        resolutionAdaptationType=1)}], [body])


def loader_scene():
    """The first screen: the emblem and the name fade in over a deep blue; consent and the
    update prompt open over it."""
    logo = node("Logo", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 120), (900, 900)),
                         {"type": "CanvasGroup", "fields": {"alpha": 0}}], [
        node("Emblem", [rt((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (440, 440)),
                        {"type": "Image", "fields": {"sprite": "Sprites/UI/Logo",
                                                     "raycastTarget": False}}]),
        node("Title", [rt((0, 1), (1, 1), (0.5, 1), (0, -470), (0, 170)),
                       text(132, "#FFFFFF", True, overflow=1, value="Fuel Hub"),
                       outline("#123A73", 6), shadow(18, 8, 0.35)]),
        node("Tagline", [rt((0, 1), (1, 1), (0.5, 1), (0, -650), (-120, 80)),
                         text(46, "#D6ECFF"), loader("str_loader_tagline")]),
    ])
    canvas = node("Canvas", [rt(), {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": 0}},
                             {"type": "CanvasScaler", "fields": {
                                 "uiScaleMode": 1, "referenceResolution": [1080, 1920],
                                 "matchWidthOrHeight": 0.5}},
                             {"type": "CanvasIdentifier"}], [
        node("Backdrop", [stretch(), {"type": "Image", "fields": {
            "sprite": "Sprites/UI/LoaderBackdrop", "raycastTarget": False}}]),
        node("Safe", [stretch(), {"type": "SafeArea"}], [logo]),
    ])
    return {"nodes": [
        canvas,
        {"name": "Windows", "tag": "WindowsManager"},
        node("Loader", [{"type": "Loader", "fields": {"canvasGroup": "Canvas/Safe/Logo"}},
                        {"type": "SceneMusic", "fields": {"musicKey": "loader"}}]),
    ]}


OUTPUTS = {
    "Scenes/Loader.json": loader_scene,
    "Templates/Windows/GDPRWindow.json": gdpr_window,
    "Templates/Windows/RateUsWindow.json": rate_us_window,
    "Templates/Windows/WelcomeBackWindow.json": welcome_back_window,
    "Templates/Windows/SettingsWindow.json": settings_window,
}


def main():
    return write_outputs({path: make() for path, make in OUTPUTS.items()}, "tools/windows/make_service_windows.py")


if __name__ == "__main__":
    sys.exit(main())
