#!/usr/bin/env python3
"""Writes the debug ad screen that stands in for an ad network (a full-screen "video" for the
game itself with a countdown bar, a reward button and an exit button) and its two banners.

  tools/ads/make_debug_ads.py          # writes the assets
  tools/ads/make_debug_ads.py --check  # exit 1 when an asset differs from its source

Units are canvas units of the 1080x1920 reference canvas.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[1] / "windows"))
from make_window_templates import (  # noqa: E402
    ACCENT, BUTTON, BUTTON_DARK, image, loader, node, outline, rt, shadow, stretch, text,
    write_outputs)

NIGHT = "#0B1322"
SKY = "#7CCBF0"
GRASS = "#8ED36A"
ROAD = "#5C6878"
MARK = "#FFE27A"
FILLED, HORIZONTAL = 3, 0


def canvas(order):
    return [rt((0, 0), (1, 1)), {"type": "Canvas", "fields": {"renderMode": 0, "sortingOrder": order}},
            {"type": "CanvasScaler"}]


def sprite(path, scale):
    return {"type": "Image", "fields": {"color": "#FFFFFF", "sprite": path, "spriteScale": scale,
                                        "raycastTarget": False}}


def video():
    marks = [node("Mark%d" % i, [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-390 + i * 130, 0),
                                    (70, 12)), image(MARK, 6, False)]) for i in range(7)]
    return node("Video", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, 120), (960, 1160)),
                          shadow(40, 16, 0.5), image(SKY, 44), {"type": "Mask"}], [
        node("Sun", [rt((1, 1), (1, 1), (0.5, 0.5), (-160, -430), (160, 160)),
                     image(ACCENT, 80, False)]),
        node("Hills", [rt((0, 0), (1, 0), (0.5, 0), (0, 380), (120, 260)),
                       image("#74BF57", 130, False)]),
        node("Ground", [rt((0, 0), (1, 0), (0.5, 0), (0, 0), (0, 470)), image(GRASS, 0, False)]),
        node("Road", [rt((0, 0), (1, 0), (0.5, 0.5), (0, 250), (0, 150)), image(ROAD, 0, False)],
             marks),
        node("Truck", [rt((0.5, 0), (0.5, 0), (0.5, 0), (-330, 200), (330, 330)),
                       sprite("Sprites/Icons/Transport", 5.15)]),
        node("Headline", [rt((0, 1), (1, 1), (0.5, 1), (0, -70), (-100, 180)),
                          text(66, "#FFFFFF", True), outline("#2E7DD1", 5),
                          loader("str_ads_video_title")]),
        node("Subtitle", [rt((0, 1), (1, 1), (0.5, 1), (0, -262), (-80, 70)),
                          text(44, "#FFFFFF", True, overflow=1), outline("#2E7DD1", 3),
                          loader("str_ads_video_subtitle")]),
        node("Station", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (-60, -500), (300, 300)),
                         sprite("Sprites/Icons/Objects", 4.7)]),
    ])


def debug_ads():
    exit_button = node("Exit", [rt((1, 1), (1, 1), (0.5, 0.5), (-90, -90), (112, 112)),
                                image("#FFFFFF40", 56),
                                {"type": "Button", "fields": {
                                    "colors": {"pressedColor": "#C8C8C8FF"}}}], [
        node("X", [rt((0, 0), (1, 1), (0.5, 0.5), (0, 4), (0, 0)),
                   text(76, "#FFFFFF", True, value="\u00d7")]),
    ])
    sponsored = node("Sponsored", [rt((0, 1), (0, 1), (0, 0.5), (40, -90), (210, 64)),
                                   image("#FFFFFF33", 32, False)], [
        node("Label", [stretch(), text(34, "#FFFFFF", True, overflow=1),
                       loader("str_ads_sponsored")]),
    ])
    track = node("Track", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -508), (960, 22)),
                           image("#FFFFFF33", 11, False)], [
        node("Fill", [stretch(), {"type": "Image", "fields": {
            "color": ACCENT, "cornerRadius": 11, "raycastTarget": False, "type": FILLED,
            "fillMethod": HORIZONTAL, "fillOrigin": 0, "fillAmount": 0}}]),
    ])
    countdown = node("Countdown", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (0, -570), (900, 60)),
                                   text(42, "#FFFFFF", True, overflow=1), loader()])
    reward = node("Reward", [rt((0.5, 0), (0.5, 0), (0.5, 0.5), (0, 170), (660, 150)),
                             shadow(14, 7, 0.3), image(BUTTON_DARK, 40),
                             {"type": "Button", "fields": {
                                 "targetGraphic": "Screen/Safe/Reward/Face",
                                 "colors": {"pressedColor": "#D9D9D9FF",
                                            "disabledColor": "#FFFFFFFF"}}}], [
        node("Face", [rt((0, 0), (1, 1), (0.5, 1), (0, 0), (0, -14)), image(BUTTON, 40, False)], [
            node("Gloss", [rt((0, 0.5), (1, 1), (0.5, 1), (0, -9), (-32, -14)),
                           image("#FFFFFF29", 30, False)]),
            node("Label", [stretch(10), text(52, "#FFFFFF", True, overflow=1),
                           outline(BUTTON_DARK, 3), loader("str_ads_claim")]),
        ]),
    ])
    backdrop = node("Backdrop", [stretch(), image(NIGHT, 0, True), {"type": "Button"}])
    safe = node("Safe", [stretch(), {"type": "SafeArea"}],
                [video(), sponsored, exit_button, track, countdown, reward])
    screen = node("Screen", [stretch()], [backdrop, safe], active=False)
    return node("DebugAds", canvas(200) + [{"type": "DebugAds", "fields": {
        "exitButton": "Screen/Safe/Exit", "rewardButton": "Screen/Safe/Reward",
        "backgroundButton": "Screen/Backdrop",
        "rewards": [{"Name": "Double_Income", "Count": 1}],
        "_initializeOnLoad": False, "_bannerType": 1, "videoSeconds": 5,
        "screen": "Screen", "countdown": "Screen/Safe/Countdown",
        "progress": "Screen/Safe/Track/Fill", "actor": "Screen/Safe/Video/Truck",
        "rewardFace": "Screen/Safe/Reward/Face", "rewardBase": "Screen/Safe/Reward"}}], [screen])


def banner(top):
    anchor = 1 if top else 0
    strip = node("Strip", [rt((0, anchor), (1, anchor), (0.5, anchor), (0, 0), (0, 150)),
                           shadow(16, -6 if top else 6, 0.3), image("#FFFFFF", 0, False)], [
        node("Ad", [rt((0, 0.5), (0, 0.5), (0, 0.5), (24, 0), (150, 56)),
                    image(ACCENT, 14, False)], [
            node("Label", [stretch(), text(30, "#FFFFFF", True, overflow=1),
                           loader("str_ads_sponsored")])]),
        node("Icon", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (250, 0), (120, 120)),
                      sprite("Sprites/Icons/Transport", 1.9)]),
        node("Label", [rt((0, 0), (1, 1), (0, 0.5), (330, 0), (-360, 0)),
                       text(40, "#2F3E52", True, align=3, overflow=1), loader("str_ads_banner")]),
    ])
    return node("Banner" + ("Top" if top else "Bottom"), canvas(150), [strip])


OUTPUTS = {
    "DebugAds.json": debug_ads,
    "BannerTop.json": lambda: banner(True),
    "BannerBottom.json": lambda: banner(False),
}


def main():
    return write_outputs({path: make() for path, make in OUTPUTS.items()},
                         "tools/ads/make_debug_ads.py")


if __name__ == "__main__":
    sys.exit(main())
