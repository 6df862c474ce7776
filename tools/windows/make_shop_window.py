#!/usr/bin/env python3
"""Writes the shop window's templates in the game's look: the window (title ribbon, the
player's gems and coins, a scrolling list), a section with its title pill, and the lot card
the window fills from the shop table.

  tools/windows/make_shop_window.py          # writes the assets
  tools/windows/make_shop_window.py --check  # exit 1 when an asset differs from its source

Units are canvas units of the 1080x1920 reference canvas. The card size and the list width
must agree with ShopWindow's grid constants (game/windows/ShopWindow.h).
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from make_window_templates import (  # noqa: E402
    write_outputs,
    ACCENT, BOLD, HEADER_DARK, INSET, PANEL, REGULAR, TEXT, TEXT_MUTED, header, image, loader,
    node, outline, rt, shadow, stretch, text, window_fields)


CARD_WIDTH, CARD_HEIGHT = 290, 460
PANEL_WIDTH = 1010
LIST_TOP, LIST_BOTTOM, LIST_SIDE = 290, 34, 35
BUTTON_FACE, BUTTON_BASE = "#4FC96A", "#36A853"
CARD_GLOW = "#E4F1FF"
SOLD_OUT = "#F2594B"


def wallet_pill(name, icon, x):
    return node(name, [rt((0.5, 1), (0.5, 1), (0.5, 1), (x, -192), (300, 78)),
                       image("#1E3350", 39, False)], [
        node("Icon", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (20, 0), (104, 104)),
                      {"type": "Image", "fields": {"color": "#FFFFFF", "sprite": icon,
                                                   "spriteScale": 2.2, "raycastTarget": False}}]),
        node("Amount", [rt((0, 0), (1, 1), (0.5, 0.5), (34, 0), (-90, 0)),
                        text(42, "#FFFFFF", True, overflow=1, value="0"), outline("#17283F", 3)]),
    ])


def shop_window():
    content = node("Content", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 0))])
    scroll = node("List", [
        rt((0, 0), (1, 1), (0.5, 0.5), (0, (LIST_BOTTOM - LIST_TOP) / 2),
           (-2 * LIST_SIDE, -(LIST_TOP + LIST_BOTTOM))),
        image(INSET, 32), {"type": "Mask"},
        {"type": "CustomScrollRect", "fields": {"content": "Safe/Panel/List/Content"}}],
        [content])
    panel = node("Panel", [rt((0.5, 0), (0.5, 1), (0.5, 0.5), (0, -6), (PANEL_WIDTH, -170)),
                           shadow(44, 20, 0.35), image(PANEL, 56)],
                 [header("Safe/Panel", "str_shop_title"),
                  wallet_pill("Gems", "Sprites/Icons/HardCurrency", -170),
                  wallet_pill("Coins", "Sprites/Icons/Coin", 170),
                  scroll])
    safe = node("Safe", [stretch(), {"type": "SafeArea"}], [panel])
    return node("ShopWindow", [stretch(), {"type": "ShopWindow", "fields": window_fields({
        "animationPartWindow": "Safe/Panel", "content": "Safe/Panel/List/Content",
        "walletHard": "Safe/Panel/Gems/Amount", "walletCoins": "Safe/Panel/Coins/Amount",
        "sectionTemplate": "Templates/Windows/ShopSection",
        "cardTemplate": "Templates/Windows/ShopCard"})}], [safe])


def shop_section():
    title = node("Title", [rt((0.5, 1), (0.5, 1), (0.5, 1), (0, -14), (560, 76)),
                           shadow(12, 5, 0.22), image(ACCENT, 38, False)], [
        node("Shine", [rt((0, 1), (1, 1), (0.5, 1), (0, -8), (-40, 26)),
                       image("#FFFFFF33", 13, False)]),
        node("Label", [stretch(), text(44, "#FFFFFF", True, overflow=1), outline("#C97A10", 3),
                       loader()]),
    ])
    return node("ShopSection", [rt((0, 1), (1, 1), (0.5, 1), (0, 0), (0, 500))], [
        title, node("Cards", [stretch()])])


def reward_slot(i):
    return node("R%d" % i, [rt((0.5, 1), (0.5, 1), (0.5, 1), (0, -212), (120, 54))], [
        node("Icon", [rt((0, 0.5), (0, 0.5), (0.5, 0.5), (22, 0), (64, 64)),
                      {"type": "Image", "fields": {"color": "#FFFFFF", "spriteScale": 1.3,
                                                   "raycastTarget": False}}]),
        node("Amount", [rt((0, 0), (1, 1), (0, 0.5), (52, 0), (-52, 0)),
                        text(36, TEXT, True, align=3, overflow=1, value="0")]),
    ], active=(i == 0))


def price_button():
    path = "Button"
    return node("Button", [rt((0.5, 0), (0.5, 0), (0.5, 0), (0, 16), (254, 100)),
                           shadow(12, 6, 0.25), image(BUTTON_BASE, 34),
                           {"type": "Button", "fields": {
                               "targetGraphic": path + "/Face",
                               "colors": {"pressedColor": "#D9D9D9FF",
                                          "disabledColor": "#FFFFFFFF"}}},
                           {"type": "OverrideButtonAnimation"}], [
        node("Face", [rt((0, 0), (1, 1), (0.5, 1), (0, 0), (0, -10)), image(BUTTON_FACE, 34, False)], [
            node("Gloss", [rt((0, 0.5), (1, 1), (0.5, 1), (0, -7), (-26, -10)),
                           image("#FFFFFF29", 24, False)]),
            node("Icon", [rt((0.5, 0.5), (0.5, 0.5), (0.5, 0.5), (-72, 0), (78, 78)),
                          {"type": "Image", "fields": {"color": "#FFFFFF", "spriteScale": 1.6,
                                                       "raycastTarget": False}}]),
            node("Price", [rt((0, 0), (1, 1), (0.5, 0.5), (30, 0), (-40, 0)),
                           text(42, "#FFFFFF", True, overflow=1, value="0"),
                           outline("#2E7A40", 3)]),
        ]),
    ])


def shop_card():
    glow = node("Glow", [rt((0, 1), (1, 1), (0.5, 1), (0, -10), (-20, 262)),
                         image(CARD_GLOW, 28, False)])
    title = node("Title", [rt((0, 1), (1, 1), (0.5, 1), (0, -18), (-24, 46)),
                           text(32, TEXT, True, overflow=1), loader()])
    icon = node("Icon", [rt((0.5, 1), (0.5, 1), (0.5, 1), (0, -58), (152, 152)),
                         {"type": "Image", "fields": {"color": "#FFFFFF", "spriteScale": 3.15,
                                                      "raycastTarget": False}}])
    limit = node("Limit", [rt((0, 1), (1, 1), (0.5, 1), (0, -276), (-20, 32)),
                           text(27, TEXT_MUTED, overflow=1), loader()])
    nxt = node("Next", [rt((0, 1), (1, 1), (0.5, 1), (0, -306), (-20, 30)),
                        text(25, HEADER_DARK, True, overflow=1), loader()])
    sold = node("SoldOut", [stretch(), image("#FFFFFF9E", 36, False)], [
        node("Stamp", [rt((0.5, 1), (0.5, 1), (0.5, 0.5), (0, -150), (236, 72)),
                       shadow(10, 4, 0.25), image(SOLD_OUT, 36, False)], [
            node("Label", [stretch(), text(34, "#FFFFFF", True, overflow=1),
                           outline("#B83A2F", 3), loader("str_shop_sold_out")]),
        ]),
    ], active=False)
    return node("ShopCard", [
        rt((0.5, 1), (0.5, 1), (0.5, 1), (0, 0), (CARD_WIDTH, CARD_HEIGHT)),
        shadow(16, 7, 0.22), image(PANEL, 36),
        {"type": "ShopCard", "fields": {
            "title": "Title", "icon": "Icon", "rewardSlots": ["R0", "R1", "R2"],
            "priceButton": "Button", "priceFace": "Button/Face", "priceBase": "Button",
            "priceText": "Button/Face/Price", "priceIcon": "Button/Face/Icon",
            "limit": "Limit", "next": "Next", "soldOut": "SoldOut"}}],
        [glow, title, icon, reward_slot(0), reward_slot(1), reward_slot(2), limit, nxt,
         price_button(), sold])


OUTPUTS = {
    "Templates/Windows/ShopWindow.json": shop_window,
    "Templates/Windows/ShopSection.json": shop_section,
    "Templates/Windows/ShopCard.json": shop_card,
}


def main():
    return write_outputs({path: make() for path, make in OUTPUTS.items()}, "tools/windows/make_shop_window.py")


if __name__ == "__main__":
    sys.exit(main())
