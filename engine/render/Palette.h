/*
 * Compile-time colour constants in one namespace, written as hex red, green and blue, for drawing
 * code to pass wherever a Color is wanted. They hold no state and need no set-up. Constants with
 * equal values are still independent, so changing one leaves its twin as it was.
 */
#pragma once
// The game's colours in one place, so panels, buttons, icons and the world agree. Bright and
// warm, slightly desaturated sides so the diorama reads from above; text is a deep blue-grey
// rather than black to stay friendly.
#include "engine/render/Color.h"

namespace engine::Palette {

// Interface.
constexpr Color PANEL = Color::Hex(0xFFFFFF);
constexpr Color PANEL_INSET = Color::Hex(0xEEF3F8);
constexpr Color PANEL_HEADER = Color::Hex(0x3D9BF0);
constexpr Color PANEL_HEADER_DARK = Color::Hex(0x2E7DD1);
// The second argument is the alpha, so what lies beneath shows through; a PushAlpha of 0.5 in
// Graphics would bring 0.35 down to 0.175.
constexpr Color SHADOW = Color::Hex(0x14233A, 0.35f);
constexpr Color DIM = Color::Hex(0x0E1A2B, 0.55f);
constexpr Color TEXT = Color::Hex(0x2F3E52);
constexpr Color TEXT_MUTED = Color::Hex(0x7F8DA0);
// Same white as PANEL, so it needs a darker ground such as PANEL_HEADER to be seen.
constexpr Color TEXT_LIGHT = Color::Hex(0xFFFFFF);
constexpr Color OUTLINE_DARK = Color::Hex(0x1E3350);

constexpr Color BUTTON = Color::Hex(0x4FC96A);  // active: the go colour
// Darker than BUTTON in each channel (0x36A853 against 0x4FC96A), as the other _DARK partners are
// to their base colours; keep that order when changing either.
constexpr Color BUTTON_DARK = Color::Hex(0x36A853);
constexpr Color BUTTON_BLUE = Color::Hex(0x43A8F5);
constexpr Color BUTTON_BLUE_DARK = Color::Hex(0x2D86D6);
constexpr Color BUTTON_INACTIVE = Color::Hex(0xBFC8D2);
constexpr Color BUTTON_INACTIVE_DARK = Color::Hex(0x9AA6B3);
constexpr Color ACCENT = Color::Hex(0xFFB638);
constexpr Color DANGER = Color::Hex(0xF2594B);
constexpr Color TRACK = Color::Hex(0xDCE4EC);

// Currencies.
constexpr Color CASH = Color::Hex(0x52C46B);
constexpr Color GEM = Color::Hex(0xC45CF0);
constexpr Color COIN = Color::Hex(0xFFC73A);
constexpr Color TOKEN = Color::Hex(0x3FB4F2);

// World.
constexpr Color SKY = Color::Hex(0x7CCBF0);
constexpr Color GRASS = Color::Hex(0x8ED36A);
constexpr Color GRASS_DARK = Color::Hex(0x74BF57);
constexpr Color SAND = Color::Hex(0xF1DDA4);
constexpr Color ROAD = Color::Hex(0x5C6878);
constexpr Color ROAD_EDGE = Color::Hex(0xE9EEF2);
constexpr Color ROAD_MARK = Color::Hex(0xFFE27A);
constexpr Color CONCRETE = Color::Hex(0xD9DEE4);
constexpr Color WALL = Color::Hex(0xF7F2EA);
constexpr Color ROOF_RED = Color::Hex(0xEF6A5A);
constexpr Color ROOF_ORANGE = Color::Hex(0xFF9F43);
constexpr Color ROOF_TEAL = Color::Hex(0x35C2B0);
constexpr Color ROOF_BLUE = Color::Hex(0x4C9DF2);
constexpr Color ROOF_YELLOW = Color::Hex(0xFFD056);
constexpr Color TANK = Color::Hex(0xE8EDF2);
constexpr Color TREE = Color::Hex(0x4FB35A);
constexpr Color TREE_DARK = Color::Hex(0x3C9A4A);
constexpr Color TRUNK = Color::Hex(0x9C6B45);
// Same value as DANGER but set separately, so a change to DANGER doesn't repaint the cab.
constexpr Color TRUCK_CAB = Color::Hex(0xF2594B);
constexpr Color TRUCK_BED = Color::Hex(0x56667A);
constexpr Color BARREL = Color::Hex(0xE8493A);
constexpr Color BARREL_BAND = Color::Hex(0xB9322A);
constexpr Color BARREL_TOP = Color::Hex(0xF47363);

}  // namespace engine::Palette
