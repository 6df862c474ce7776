/*
 * Builds the map's buildings by adding boxes, cylinders and flat quads under a root node, with
 * shared pieces such as tanks, canopies and signs placed by an offset from that root. The stage
 * works in two ways: sizes grow linearly with it, and `stage >= n` tests add extras, so a higher
 * stage keeps what the lower ones had. No state is held between calls and existing children are
 * never removed, so a caller that redraws a building at a new stage has to clear the root first.
 * Heights are measured from the ground at y = 0, and fronts face -z.
 */
#include "game/art/BuildingArt.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Palette.h"
#include "game/art/ArtShapes.h"

namespace FENK::Art {
using namespace engine;

namespace {
constexpr Color STEEL = Color::Hex(0x8C9AAB);
constexpr Color STEEL_DARK = Color::Hex(0x5B6878);
constexpr Color GLASS = Color::Hex(0x9BD8F5);
constexpr Color ASPHALT = Color::Hex(0x6E7A8A);
constexpr Color FLAME = Color::Hex(0xFFB638);
constexpr Color NEON_PINK = Color::Hex(0xFF6FA8);
constexpr Color CHROME = Color::Hex(0xDCE3EA);
constexpr Color DIRT = Color::Hex(0xC9A46C);

// A pad the building stands on, growing a little with the stage.
void Pad(Node* root, glm::vec2 size, Color color, float corner = 0.35f) {
  // The pad lies at height 0 like the parking lines, so the sorting order separates them: -97 here
  // against -94 for the lines.
  Quad(root, "Pad", {0, 0, 0}, size, color, -97, corner);
}

// A lattice tower: four legs, cross bars every `step`, a platform on top.
void Derrick(Node* root, glm::vec3 at, float height, float half, Color color) {
  // Boxes are placed by their centre, hence `height / 2` to stand the legs on `at`. With `half` =
  // 1.5 the legs are at ±0.825 on both axes and stay vertical.
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f}) {
      Node* leg = Box(root, "Leg", at + glm::vec3(sx * half * 0.55f, height / 2, sz * half * 0.55f),
                      {0.1f, height, 0.1f}, color);
      (void)leg;
    }
  // Bars are spaced 0.7 apart, starting at 0.5 and stopping below `height`, so a taller tower
  // gains levels: a height of 3.05 gives bars at 0.5, 1.2, 1.9 and 2.6. Their width shrinks by up
  // to 35% towards the top; with `half` = 1.5 it falls from about 1.56 to 1.16, before the extra
  // 0.1. Just the -z and -x faces get bars.
  for (float y = 0.5f; y < height; y += 0.7f) {
    float w = half * 1.1f * (1.0f - 0.35f * y / height);
    Box(root, "Bar", at + glm::vec3(0, y, -half * 0.55f), {w + 0.1f, 0.07f, 0.07f}, color);
    Box(root, "Bar", at + glm::vec3(-half * 0.55f, y, 0), {0.07f, 0.07f, w + 0.1f}, color);
  }
  // The crown is 0.16 thick, so raising its centre by 0.08 rests it exactly on the legs.
  Box(root, "Crown", at + glm::vec3(0, height + 0.08f, 0), {half * 0.9f, 0.16f, half * 0.9f},
      color.Shade(0.85f), Palette::ROOF_RED);
}

// Offsets and sizes are both multiplied by `scale`, so the unit grows around `at` and keeps its
// base on the ground.
void PumpJackUnit(Node* root, glm::vec3 at, float scale, Color body) {
  Box(root, "Base", at + glm::vec3(0, 0.1f * scale, 0), {0.7f * scale, 0.2f * scale, 1.7f * scale},
      STEEL_DARK);
  Box(root, "Post", at + glm::vec3(0, 0.6f * scale, 0), {0.18f * scale, 1.0f * scale, 0.3f * scale},
      STEEL);
  // A negative pitch about x lifts the +z end: half the beam's length, 0.95, times sin 12° raises
  // it by about 0.2. The head goes at that raised end, above the wellhead, and the weight under
  // the lowered one.
  BoxPitch(root, "Beam", at + glm::vec3(0, 1.15f * scale, 0.05f * scale),
           {0.2f * scale, 0.2f * scale, 1.9f * scale}, -12.0f, body, body.Tint(0.2f));
  Box(root, "Head", at + glm::vec3(0, 1.0f * scale, 0.95f * scale),
      {0.26f * scale, 0.55f * scale, 0.3f * scale}, body.Shade(0.85f), body);
  Cylinder(root, "Weight", at + glm::vec3(0, 0.35f * scale, -0.65f * scale), 0.28f * scale,
           0.3f * scale, STEEL_DARK, STEEL, 10);
  Cylinder(root, "Wellhead", at + glm::vec3(0, 0, 1.0f * scale), 0.09f * scale, 0.5f * scale,
           STEEL_DARK, STEEL, 6);
}

// A canopy over pumps: pillars, a flat roof with a coloured stripe, pump islands.
void Canopy(Node* root, glm::vec3 at, glm::vec2 size, int pumps, Color roof, Color stripe) {
  // Pillars end at 1.5 while the roof's underside is at 1.47, so they reach slightly into it. They
  // are set in from the edges by 0.3 in x and 0.4 in z.
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      Box(root, "Pillar", at + glm::vec3(sx * (size.x / 2 - 0.3f), 0.75f, sz * (size.y / 2 - 0.4f)),
          {0.18f, 1.5f, 0.18f}, Palette::WALL);
  Box(root, "Canopy", at + glm::vec3(0, 1.6f, 0), {size.x, 0.26f, size.y}, roof, Palette::WALL);
  // Shifted 0.01 beyond the front face, the 0.04 thick stripe stands 0.03 proud of the canopy
  // instead of being buried in it.
  Box(root, "Stripe", at + glm::vec3(0, 1.6f, -size.y / 2 - 0.01f), {size.x + 0.02f, 0.14f, 0.04f},
      stripe);
  // The width is cut into equal shares with a pump in the middle of each: at.x = -0.4, width 3.6
  // and three pumps give x = -1.6, -0.4 and 0.8. Zero pumps skip the loop, so nothing is divided
  // by zero. These parts take x and z from `at` but use fixed heights, so the canopy has to be
  // placed with at.y = 0.
  for (int i = 0; i < pumps; ++i) {
    float x = at.x - size.x / 2 + size.x * (i + 0.5f) / pumps;
    Box(root, "Island", {x, 0.06f, at.z}, {0.5f, 0.12f, 1.1f}, Palette::CONCRETE);
    Box(root, "Pump", {x, 0.4f, at.z}, {0.32f, 0.62f, 0.3f}, stripe, Palette::WALL);
    Box(root, "Screen", {x, 0.55f, at.z - 0.16f}, {0.2f, 0.14f, 0.02f}, GLASS);
  }
}

// `at` is the middle of the footprint on the ground. Window, door and awning are fractions of
// `size`, so they follow the walls as the shop grows; the door is 0.66 of the height and centred
// at 0.33, which puts its foot on the ground. The awning is 0.5 deep and pushed out by 0.25, so
// its back edge meets the front wall.
void Shop(Node* root, glm::vec3 at, glm::vec3 size, Color wall, Color roof, Color awning) {
  Box(root, "Shop", at + glm::vec3(0, size.y / 2, 0), size, wall, roof);
  Box(root, "Window", at + glm::vec3(-size.x * 0.2f, size.y * 0.45f, -size.z / 2 - 0.01f),
      {size.x * 0.4f, size.y * 0.4f, 0.03f}, GLASS);
  Box(root, "Door", at + glm::vec3(size.x * 0.25f, size.y * 0.33f, -size.z / 2 - 0.01f),
      {0.5f, size.y * 0.66f, 0.03f}, awning.Shade(0.7f));
  Box(root, "Awning", at + glm::vec3(0, size.y * 0.85f, -size.z / 2 - 0.25f),
      {size.x * 0.9f, 0.08f, 0.5f}, awning, awning.Tint(0.25f));
}

// `height` is that of the pole alone. The 0.6 tall board sits on top of it, so the whole sign
// reaches `height + 0.6`.
void Sign(Node* root, glm::vec3 at, float height, Color color) {
  Box(root, "SignPole", at + glm::vec3(0, height / 2, 0), {0.14f, height, 0.14f}, STEEL);
  Box(root, "SignBoard", at + glm::vec3(0, height + 0.3f, 0), {0.9f, 0.6f, 0.12f}, color,
      color.Tint(0.3f));
  Box(root, "SignStripe", at + glm::vec3(0, height + 0.3f, -0.07f), {0.7f, 0.14f, 0.02f},
      Palette::WALL);
}

void Tank(Node* root, glm::vec3 at, float radius, float height, Color band) {
  Cylinder(root, "Tank", at, radius, height, Palette::TANK, Palette::TANK.Tint(0.4f), 16);
  // The band is 2% wider than the tank so that it shows outside the wall, and has the same 16
  // sides so their facets line up. It covers the height from 62% to 76%.
  Cylinder(root, "Band", at + glm::vec3(0, height * 0.62f, 0), radius * 1.02f, height * 0.14f, band,
           band, 16);
}

void Parking(Node* root, glm::vec3 at, int spaces, float along) {
  // One line more than there are spaces, to close both ends: 3 spaces over a length of 3 give
  // lines at -1.5, -0.5, 0.5 and 1.5. `spaces` must be at least 1, since 0 would still run one
  // pass and divide zero by zero.
  for (int i = 0; i <= spaces; ++i)
    Quad(root, "Bay", at + glm::vec3(-along / 2 + along * i / spaces, 0, 0), {0.08f, 1.3f},
         Palette::WALL, -94);
}

}  // namespace

void OilWell(Node* root, int stage) {
  Pad(root, glm::vec2(3.4f + 0.2f * stage), DIRT.Tint(0.15f), 0.6f);
  // Kept in a variable because the flag at stage 4 is placed from it too and has to rise with the
  // tower: 2.6 at stage 0, 4.4 at stage 4.
  float height = 2.6f + 0.45f * stage;
  Derrick(root, {0, 0, 0.2f}, height, 1.5f, Palette::ROOF_ORANGE);
  Box(root, "Floor", {0, 0.15f, 0.2f}, {1.5f, 0.3f, 1.5f}, STEEL_DARK, STEEL);
  Box(root, "Shed", {-1.2f, 0.35f, -1.1f}, {0.9f, 0.7f, 0.8f}, Palette::WALL, Palette::ROOF_BLUE);
  if (stage >= 1) Tank(root, {1.2f, 0, -1.1f}, 0.42f, 0.9f, Palette::ROOF_RED);
  if (stage >= 2) {
    StockBarrel(root, {-1.3f, 0, 1.2f});
    StockBarrel(root, {-0.85f, 0, 1.35f});
    Box(root, "Pipe", {0.8f, 0.25f, -0.45f}, {0.12f, 0.12f, 1.0f}, Palette::ROOF_YELLOW);
  }
  if (stage >= 3) Tank(root, {1.3f, 0, 1.2f}, 0.42f, 1.1f, Palette::ROOF_RED);
  if (stage >= 4) {
    Box(root, "Flag", {0.05f, height + 0.65f, 0.2f}, {0.04f, 0.8f, 0.04f}, STEEL);
    // The pennant is 0.5 long and centred 0.25 to the side of the pole, so it starts at the pole's
    // axis and flies towards +x.
    Box(root, "Pennant", {0.3f, height + 0.9f, 0.2f}, {0.5f, 0.3f, 0.03f}, Palette::ROOF_RED);
  }
}

void PumpJack(Node* root, int stage) {
  Pad(root, glm::vec2(3.4f + 0.2f * stage), DIRT.Tint(0.15f), 0.6f);
  // Only the main unit grows with the stage, from 1.0 to 1.48 at stage 4. The units added at
  // stages 2 and 4 keep a fixed, smaller scale.
  float scale = 1.0f + 0.12f * stage;
  PumpJackUnit(root, {0.3f, 0, 0}, scale, Palette::ROOF_YELLOW);
  if (stage >= 2) PumpJackUnit(root, {-1.1f, 0, 0.4f}, 0.8f, Palette::ROOF_TEAL);
  if (stage >= 1) Tank(root, {-1.2f, 0, -1.2f}, 0.4f, 0.8f, Palette::ROOF_YELLOW);
  if (stage >= 3) Tank(root, {1.4f, 0, -1.3f}, 0.4f, 1.0f, Palette::ROOF_YELLOW);
  if (stage >= 4) PumpJackUnit(root, {1.5f, 0, 1.1f}, 0.7f, Palette::ROOF_RED);
}

void GasField(Node* root, int stage) {
  Pad(root, {4.0f + 0.2f * stage, 4.4f + 0.2f * stage}, Palette::CONCRETE, 0.5f);
  // Round gas holders: stacked cylinders read as spheres from above.
  auto holder = [&](glm::vec3 at, float r) {
    // The three slices add up to 1.5 times the radius, starting 0.2 above the ground. For r = 0.9
    // the joints are at 0.47 and 1.28 and the top is at 1.55. A change to one slice's height has
    // to be carried into the start of the next, or a gap opens. The lower two pass no top colour,
    // so the lighter lid appears on the last slice alone.
    Cylinder(root, "Holder", at + glm::vec3(0, 0.2f, 0), r * 0.8f, r * 0.3f, Palette::TANK,
             std::nullopt, 16);
    Cylinder(root, "Holder", at + glm::vec3(0, 0.2f + r * 0.3f, 0), r, r * 0.9f, Palette::TANK,
             std::nullopt, 18);
    Cylinder(root, "Holder", at + glm::vec3(0, 0.2f + r * 1.2f, 0), r * 0.8f, r * 0.3f,
             Palette::TANK, Palette::TANK.Tint(0.5f), 16);
    Cylinder(root, "Band", at + glm::vec3(0, 0.2f + r * 0.7f, 0), r * 1.02f, r * 0.18f,
             Palette::ROOF_TEAL, Palette::ROOF_TEAL, 18);
  };
  holder({-0.8f, 0, 0.6f}, 0.9f + 0.06f * stage);
  if (stage >= 1) holder({1.1f, 0, 0.9f}, 0.7f);
  if (stage >= 3) holder({1.2f, 0, -1.0f}, 0.8f);
  Cylinder(root, "Wellhead", {-1.0f, 0, -1.4f}, 0.16f, 0.7f, Palette::ROOF_RED, Palette::ROOF_RED,
           8);
  Box(root, "Pipe", {0.0f, 0.3f, -1.4f}, {2.0f, 0.12f, 0.12f}, Palette::ROOF_YELLOW);
  if (stage >= 2) {
    Cylinder(root, "Flare", {1.8f, 0, 1.9f}, 0.1f, 2.2f + 0.3f * stage, STEEL, STEEL, 6);
    // The flame's base repeats the pipe's height formula (2.8 at stage 2, 3.4 at stage 4), so both
    // must change together or the flame leaves the tip.
    Cylinder(root, "Flame", {1.8f, 2.2f + 0.3f * stage, 1.9f}, 0.16f, 0.35f, FLAME,
             FLAME.Tint(0.5f), 6);
  }
  if (stage >= 4)
    Box(root, "Control", {-1.6f, 0.4f, -0.6f}, {0.8f, 0.8f, 1.0f}, Palette::WALL,
        Palette::ROOF_BLUE);
}

void OffshoreRig(Node* root, int stage) {
  // Legs and flare are placed as fractions of this width and so move outwards as the deck grows.
  // At stage 4 it is 3.4, with the legs at ±1.29 and the deck's edge at 1.7.
  float deck = 2.6f + 0.2f * stage;
  for (float sx : {-1.0f, 1.0f})
    for (float sz : {-1.0f, 1.0f})
      Cylinder(root, "Leg", {sx * deck * 0.38f, 0, sz * deck * 0.38f}, 0.22f, 1.2f,
               Palette::ROOF_YELLOW, Palette::ROOF_YELLOW, 8);
  // The deck spans 1.175 to 1.425 in height, so the legs, ending at 1.2, and the derrick, starting
  // at 1.4, both reach into it.
  Box(root, "Deck", {0, 1.3f, 0}, {deck, 0.25f, deck}, STEEL_DARK, STEEL);
  Derrick(root, {-0.4f, 1.4f, 0.3f}, 2.4f + 0.35f * stage, 1.1f, Palette::ROOF_RED);
  Box(root, "Quarters", {0.7f, 1.8f, -0.6f}, {1.0f, 0.8f, 1.0f}, Palette::WALL, Palette::ROOF_BLUE);
  Cylinder(root, "Helipad", {0.8f, 2.2f, -0.6f}, 0.45f, 0.04f, Palette::ROOF_TEAL,
           Palette::ROOF_TEAL, 12);
  if (stage >= 1)
    Box(root, "Crane", {1.0f, 2.4f, 0.8f}, {0.12f, 2.0f, 0.12f}, Palette::ROOF_ORANGE);
  if (stage >= 2)
    BoxYaw(root, "Jib", {0.5f, 3.3f, 1.0f}, {1.6f, 0.1f, 0.1f}, 30.0f, Palette::ROOF_ORANGE);
  if (stage >= 3) {
    // The flare stands 0.4 outside the deck's edge. It starts at 1.3 and is 2.4 long, which is
    // where the flame's 3.7 comes from.
    Cylinder(root, "Flare", {deck * 0.5f + 0.4f, 1.3f, deck * 0.45f}, 0.08f, 2.4f, STEEL, STEEL, 6);
    Cylinder(root, "Flame", {deck * 0.5f + 0.4f, 3.7f, deck * 0.45f}, 0.16f, 0.35f, FLAME,
             FLAME.Tint(0.5f), 6);
  }
  if (stage >= 4)
    Box(root, "Module", {-0.7f, 1.7f, -0.8f}, {0.9f, 0.6f, 0.8f}, Palette::ROOF_TEAL,
        Palette::WALL);
}

void CrudeRefinery(Node* root, int stage) {
  Pad(root, {6.6f, 7.6f}, Palette::CONCRETE, 0.5f);
  Box(root, "Hall", {-1.2f, 0.8f, -1.9f}, {3.0f, 1.6f, 2.6f}, Palette::WALL, Palette::ROOF_RED);
  Box(root, "Office", {1.6f, 0.5f, -2.6f}, {1.6f, 1.0f, 1.4f}, Palette::WALL, Palette::ROOF_BLUE);
  Cylinder(root, "Column", {1.7f, 0, -0.5f}, 0.38f, 3.0f + 0.4f * stage, CHROME, STEEL, 12);
  // Tanks fill a grid two wide: `i % 2` picks the column and the integer division `i / 2` the row,
  // so i = 3 lands at x = 0.3, z = 3.0. The count goes 2, 3, 4 and then stays, because a fifth
  // tank would stand at z = 5.0, past the pad's edge at 3.8.
  for (int i = 0; i < 2 + std::min(stage, 2); ++i) {
    float x = -1.6f + (i % 2) * 1.9f, z = 1.0f + (i / 2) * 2.0f;
    Tank(root, {x, 0, z}, 0.82f, 1.5f + 0.1f * stage, Palette::ROOF_RED);
  }
  Box(root, "Pipe", {0.2f, 1.2f, 1.0f}, {2.6f, 0.16f, 0.16f}, Palette::ROOF_YELLOW);
  if (stage >= 3) Cylinder(root, "Column", {2.5f, 0, 0.8f}, 0.3f, 2.4f, CHROME, STEEL, 12);
  if (stage >= 4) {
    Cylinder(root, "Chimney", {-2.4f, 0, -2.9f}, 0.24f, 3.8f, Palette::CONCRETE, Palette::ROOF_RED,
             10);
    Box(root, "Stripe", {-2.4f, 3.2f, -2.9f}, {0.5f, 0.22f, 0.5f}, Palette::ROOF_RED);
  }
}

void BlendingPlant(Node* root, int stage) {
  Pad(root, {6.6f, 7.6f}, Palette::CONCRETE, 0.5f);
  Box(root, "Plant", {1.0f, 0.9f, -1.8f}, {3.4f, 1.8f, 3.0f}, Palette::WALL, Palette::ROOF_TEAL);
  Box(root, "Ridge", {1.0f, 1.85f, -1.8f}, {3.5f, 0.1f, 0.5f}, Palette::ROOF_TEAL.Shade(0.85f));
  // Two mixers at stage 0, up to five from stage 3 on, in rows of three: i = 4 gives x = -0.9, z =
  // 2.4. The cap below repeats the mixer's height formula so that it sits on top.
  int mixers = 2 + std::min(stage, 3);
  for (int i = 0; i < mixers; ++i) {
    float x = -2.2f + (i % 3) * 1.3f, z = 0.8f + (i / 3) * 1.6f;
    Cylinder(root, "Mixer", {x, 0, z}, 0.5f, 1.8f + 0.15f * stage, Palette::ROOF_BLUE.Tint(0.2f),
             Palette::TANK, 12);
    Cylinder(root, "Cap", {x, 1.8f + 0.15f * stage, z}, 0.3f, 0.25f, STEEL, STEEL, 10);
  }
  Box(root, "Pipe", {-1.0f, 1.5f, 0.8f}, {2.8f, 0.14f, 0.14f}, Palette::ROOF_YELLOW);
  if (stage >= 2)
    Box(root, "Pipe", {-0.2f, 1.2f, -0.4f}, {0.14f, 0.14f, 2.4f}, Palette::ROOF_YELLOW);
  if (stage >= 4)
    Cylinder(root, "Silo", {2.2f, 0, 1.6f}, 0.7f, 3.2f, Palette::TANK, Palette::ROOF_TEAL, 14);
}

void CrackingTower(Node* root, int stage) {
  Pad(root, {6.6f, 7.6f}, Palette::CONCRETE, 0.5f);
  float h = 4.2f + 0.5f * stage;
  Cylinder(root, "Tower", {0.8f, 0, 0.4f}, 0.7f, h, CHROME, STEEL, 14);
  // Rings come one unit apart, so the count follows the tower: four at stage 0 (0.8 to 3.8 on a
  // height of 4.2) and six at stage 4. Stopping 0.2 short leaves room for the last ring, 0.1 high,
  // below the top.
  for (float y = 0.8f; y < h - 0.2f; y += 1.0f)
    Cylinder(root, "Ring", {0.8f, y, 0.4f}, 0.74f, 0.1f, Palette::ROOF_ORANGE, Palette::ROOF_ORANGE,
             14);
  Box(root, "Hall", {-1.4f, 0.75f, -2.0f}, {2.8f, 1.5f, 2.4f}, Palette::WALL, Palette::ROOF_ORANGE);
  Tank(root, {-1.6f, 0, 1.6f}, 0.8f, 1.4f, Palette::ROOF_ORANGE);
  if (stage >= 1) Cylinder(root, "Tower", {2.3f, 0, -1.4f}, 0.45f, h * 0.7f, CHROME, STEEL, 12);
  if (stage >= 2) Tank(root, {-1.6f, 0, -0.2f}, 0.6f, 1.1f, Palette::ROOF_ORANGE);
  if (stage >= 3) {
    Cylinder(root, "Flare", {2.5f, 0, 2.4f}, 0.1f, h + 0.5f, STEEL, STEEL, 6);
    Cylinder(root, "Flame", {2.5f, h + 0.5f, 2.4f}, 0.18f, 0.4f, FLAME, FLAME.Tint(0.5f), 6);
  }
  if (stage >= 4)
    Box(root, "Bridge", {1.6f, h * 0.6f, -0.5f}, {1.6f, 0.12f, 0.12f}, Palette::ROOF_YELLOW);
}

void RoadsidePump(Node* root, int stage) {
  Pad(root, {6.0f, 5.0f}, ASPHALT.Tint(0.35f), 0.4f);
  // The pump count stops at three from stage 2 while the canopy goes on widening, so the pumps
  // then move apart: 1.2 between them at stage 2, about 1.53 at stage 4.
  Canopy(root, {-0.4f, 0, -0.4f}, {2.6f + 0.5f * stage, 2.4f}, 1 + std::min(stage, 2),
         Palette::ROOF_RED, Palette::ROOF_RED);
  Box(root, "Booth", {-2.0f, 0.5f, 1.4f}, {1.3f, 1.0f, 1.1f}, Palette::WALL, Palette::ROOF_RED);
  Sign(root, {2.3f, 0, -1.9f}, 1.4f + 0.2f * stage, Palette::ROOF_RED);
  if (stage >= 3) Box(root, "AirPump", {2.2f, 0.3f, 1.3f}, {0.3f, 0.6f, 0.3f}, Palette::ROOF_BLUE);
  if (stage >= 4)
    Box(root, "Shop", {0.2f, 0.55f, 1.5f}, {1.6f, 1.1f, 1.2f}, Palette::WALL, Palette::ROOF_YELLOW);
}

void HighwayStation(Node* root, int stage) {
  Pad(root, {6.4f, 5.4f}, ASPHALT.Tint(0.35f), 0.4f);
  Canopy(root, {-0.2f, 0, -0.6f}, {3.6f + 0.4f * stage, 2.8f}, 2 + std::min(stage, 2),
         Palette::ROOF_BLUE, Palette::DANGER);
  // The shop's front is at z = 1.0 and the canopy's back edge at 0.8. The awning reaches out to
  // 0.5 and so passes under the canopy, at 1.02 against an underside of 1.47.
  Shop(root, {-0.6f, 0, 1.7f}, {2.6f + 0.3f * stage, 1.2f, 1.4f}, Palette::WALL, Palette::ROOF_BLUE,
       Palette::DANGER);
  Sign(root, {2.7f, 0, -2.2f}, 1.8f + 0.2f * stage, Palette::ROOF_BLUE);
  if (stage >= 3)
    Box(root, "Vacuum", {2.4f, 0.35f, 1.6f}, {0.35f, 0.7f, 0.35f}, Palette::ROOF_YELLOW);
}

void TruckStop(Node* root, int stage) {
  Pad(root, {6.6f, 5.6f}, ASPHALT.Tint(0.3f), 0.4f);
  Canopy(root, {0.3f, 0, -0.6f}, {4.2f + 0.2f * stage, 3.0f}, 2 + std::min(stage, 2),
         Palette::ROOF_ORANGE, Palette::ROOF_ORANGE.Shade(0.8f));
  Box(root, "Lounge", {0.4f, 0.7f, 1.8f}, {3.0f + 0.3f * stage, 1.4f, 1.4f}, Palette::WALL,
      Palette::ROOF_ORANGE);
  // The lounge's front is at z = 1.1 at any stage, since only its width grows; that is why the
  // window can use a fixed z just in front of it.
  Box(root, "Window", {0.4f, 0.75f, 1.09f}, {2.0f, 0.5f, 0.03f}, GLASS);
  Sign(root, {-2.8f, 0, -2.2f}, 2.2f + 0.25f * stage, Palette::ROOF_ORANGE);
  if (stage >= 2) Box(root, "Scale", {-2.2f, 0.05f, 1.2f}, {1.0f, 0.1f, 2.0f}, STEEL);
  if (stage >= 4)
    Cylinder(root, "Water", {2.7f, 0, 2.0f}, 0.4f, 2.0f, Palette::ROOF_BLUE, Palette::TANK, 10);
}

void SnackKiosk(Node* root, int stage) {
  Pad(root, {4.8f, 4.0f}, Palette::SAND.Tint(0.3f), 0.5f);
  Shop(root, {-0.4f, 0, 0.4f}, {2.0f + 0.3f * stage, 1.1f + 0.1f * stage, 1.5f}, Palette::WALL,
       Palette::ROOF_YELLOW, Palette::DANGER);
  // Tables with umbrellas out front.
  for (int i = 0; i < 1 + std::min(stage, 3); ++i) {
    glm::vec3 t(-1.5f + i * 1.0f, 0, -1.3f);
    Cylinder(root, "Table", t, 0.22f, 0.35f, Palette::WALL, Palette::WALL, 8);
    Cylinder(root, "Umbrella", t + glm::vec3(0, 0.8f, 0), 0.45f, 0.1f,
             i % 2 ? Palette::ROOF_TEAL : Palette::DANGER, std::nullopt, 8);
  }
  if (stage >= 2) Sign(root, {1.8f, 0, -1.3f}, 1.0f, Palette::ROOF_YELLOW);
}

void CarWash(Node* root, int stage) {
  Pad(root, {6.0f, 4.6f}, ASPHALT.Tint(0.4f), 0.4f);
  float len = 3.2f + 0.3f * stage;
  Box(root, "Tunnel", {0, 0.8f, 0.3f}, {len, 1.6f, 1.8f}, Palette::WALL, Palette::ROOF_BLUE);
  Box(root, "Opening", {-len / 2 - 0.01f, 0.6f, 0.3f}, {0.03f, 1.1f, 1.2f}, STEEL_DARK);
  Box(root, "Stripe", {0, 1.3f, -0.61f}, {len, 0.2f, 0.03f}, Palette::ROOF_TEAL);
  // The integer division adds a brush at every second stage: 2, 2, 3, 3, 4. They are counted from
  // the opening's end, 0.8 apart, and drawn at 1.65, just above the roof at 1.6, where the tunnel
  // does not hide them.
  for (int i = 0; i < 2 + stage / 2; ++i)
    Cylinder(root, "Brush", {-len / 2 + 0.6f + i * 0.8f, 1.65f, 0.3f}, 0.22f, 0.2f,
             Palette::ROOF_TEAL, Palette::ROOF_TEAL.Tint(0.3f), 8);
  if (stage >= 1) Sign(root, {2.3f, 0, -1.6f}, 1.2f, Palette::ROOF_TEAL);
  if (stage >= 3)
    Box(root, "Vacuum", {-2.4f, 0.35f, -1.5f}, {0.35f, 0.7f, 0.35f}, Palette::ROOF_YELLOW);
}

void Diner(Node* root, int stage) {
  Pad(root, {6.0f, 4.6f}, Palette::CONCRETE, 0.4f);
  // Sign and terrace are placed from this width, so they stay just outside the two ends as the
  // diner lengthens.
  float w = 3.0f + 0.3f * stage;
  Box(root, "Diner", {0, 0.65f, 0.5f}, {w, 1.3f, 1.6f}, CHROME, Palette::DANGER);
  Box(root, "Windows", {0, 0.8f, -0.31f}, {w - 0.4f, 0.45f, 0.03f}, GLASS);
  Box(root, "Stripe", {0, 0.35f, -0.31f}, {w, 0.14f, 0.03f}, NEON_PINK);
  Sign(root, {-w / 2 - 0.5f, 0, -0.8f}, 1.6f + 0.2f * stage, NEON_PINK);
  // The row keeps its length of 3.0, so more spaces mean narrower ones: 1.0 wide at stage 0, 0.5
  // from stage 3.
  Parking(root, {0.6f, 0, -1.5f}, 3 + std::min(stage, 3), 3.0f);
  if (stage >= 3)
    Box(root, "Terrace", {w / 2 + 0.5f, 0.08f, 0.5f}, {0.9f, 0.16f, 1.4f},
        Palette::TRUNK.Tint(0.3f));
}

void Supermarket(Node* root, int stage) {
  Pad(root, {8.4f, 8.4f}, ASPHALT.Tint(0.35f), 0.5f);
  float w = 5.0f + 0.4f * stage;
  Box(root, "Market", {0, 1.0f, 1.6f}, {w, 2.0f, 3.4f}, Palette::WALL, Palette::ROOF_TEAL);
  Box(root, "Front", {0, 1.0f, -0.11f}, {w * 0.6f, 1.2f, 0.03f}, GLASS);
  // The banner's lower edge, at 1.575, overlaps the glass, which ends at 1.6. Its front lies 0.015
  // further out, so the banner covers the glass there.
  Box(root, "Banner", {0, 1.75f, -0.12f}, {w * 0.8f, 0.35f, 0.04f}, Palette::BUTTON);
  Parking(root, {0, 0, -2.3f}, 4 + stage, 6.0f);
  if (stage >= 2) Box(root, "Carts", {w / 2 - 0.5f, 0.25f, -0.6f}, {0.7f, 0.5f, 0.4f}, STEEL);
  if (stage >= 4) Sign(root, {-3.5f, 0, -3.4f}, 2.4f, Palette::BUTTON);
}

// Takes a stage to share the signature of the other buildings, and ignores it. The tank starts at
// 0.24, the cradle's top.
void GasTank(Node* root, int) {
  Box(root, "Cradle", {0, 0.12f, 0}, {1.3f, 0.24f, 1.3f}, STEEL_DARK);
  Cylinder(root, "Tank", {0, 0.24f, 0}, 0.55f, 0.9f, Palette::TANK, Palette::TANK.Tint(0.4f), 14);
  Cylinder(root, "Band", {0, 0.75f, 0}, 0.57f, 0.16f, Palette::DANGER, Palette::DANGER, 14);
}

}  // namespace FENK::Art
