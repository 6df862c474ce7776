// Managers are friendly round faces on a shirt, each with its own skin, hair, hat and shirt so
// that twelve cards side by side never look alike; the rarity is the card behind them.
#include "game/art/ManagerArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/ArtLibrary.h"
#include "engine/render/Palette.h"

namespace FENK {
using namespace engine;
namespace {

// Long shares the top of the head with Short and adds a layer behind the shoulders; Bald still has
// hair at the temples.
enum class Hair { Short, Long, Bald, Bun, Curly };
enum class Hat { None, HardHat, Cap, Beret };

// Colours are 0xRRGGBB. The id completes the sprite path and is kept as a bare pointer, so it must
// point to text that outlives the registered generator, as a literal does. hatColor has no effect
// with Hat::None, which is why those rows hold 0.
struct Look {
  const char* id;
  uint32_t skin, hair, shirt;
  Hair hairStyle;
  Hat hat;
  uint32_t hatColor;
  bool glasses, mustache;
};

constexpr uint32_t SKIN_LIGHT = 0xF6D2B4, SKIN_MID = 0xE2AC84, SKIN_TAN = 0xC98B5E,
                   SKIN_DARK = 0x8D5A3B;

// One per manager of the shipped content; a manager of new content without a look gets the
// first one (the content check asks for a portrait in the graphics database, not for a look).
constexpr Look LOOKS[] = {
    {"mgr_wally", SKIN_LIGHT, 0x6B4A2F, 0xF2594B, Hair::Short, Hat::HardHat, 0xFFC73A, false, true},
    {"mgr_petra", SKIN_MID, 0x2B2F3A, 0x35C2B0, Hair::Bun, Hat::HardHat, 0xFF9F43, false, false},
    {"mgr_ruben", SKIN_TAN, 0x1F1B18, 0x4C9DF2, Hair::Curly, Hat::None, 0, true, false},
    {"mgr_kiki", SKIN_LIGHT, 0xE8743B, 0xFF9F43, Hair::Long, Hat::None, 0, false, false},
    {"mgr_gus", SKIN_DARK, 0x1F1B18, 0x56667A, Hair::Bald, Hat::HardHat, 0xFFC73A, false, true},
    {"mgr_bella", SKIN_MID, 0x8C3B2A, 0xC45CF0, Hair::Long, Hat::None, 0, true, false},
    {"mgr_hank", SKIN_LIGHT, 0xB9B9B9, 0x2E7DD1, Hair::Short, Hat::Cap, 0xF2594B, false, true},
    {"mgr_olga", SKIN_LIGHT, 0xF2D06B, 0xF2594B, Hair::Bun, Hat::HardHat, 0xFFFFFF, false, false},
    {"mgr_carl", SKIN_TAN, 0x3A2A20, 0x74BF57, Hair::Short, Hat::None, 0, true, false},
    {"mgr_tess", SKIN_DARK, 0x1F1B18, 0xFFC73A, Hair::Curly, Hat::Cap, 0x2E7DD1, false, false},
    {"mgr_dina", SKIN_MID, 0x5A2E22, 0xEF6A5A, Hair::Bun, Hat::Beret, 0xFFFFFF, false, false},
    {"mgr_sam", SKIN_LIGHT, 0x2B2F3A, 0x1E3350, Hair::Short, Hat::None, 0, true, false},
    {"mgr_nina", SKIN_TAN, 0x1F1B18, 0x3FB4F2, Hair::Long, Hat::Cap, 0x56667A, false, false},
    {"mgr_rocco", SKIN_MID, 0x6B4A2F, 0x9C6B45, Hair::Curly, Hat::Beret, 0x1E3350, false, true},
    {"mgr_skye", SKIN_LIGHT, 0xC45CF0, 0x4FC96A, Hair::Long, Hat::None, 0, true, false},
};

// A square canvas of the given number of points at two pixels per point: 64 points at scale 1 make
// 128 pixels.
ArtPiece Box(float scale, float points) {
  const float pt = 2.0f * scale;
  int size = static_cast<int>(std::round(points * pt));
  return ArtPiece(size, size, pt);
}

// Paints from back to front, so the order of the blocks decides what hides what: back hair, shirt,
// neck, ears, head, hair, face, hat. Coordinates are on a 64 by 64 grid with y growing downwards.
ArtPiece Portrait(const Look& look, float scale) {
  ArtPiece piece = Box(scale, 64);
  Raster& r = piece.raster;
  // Taken from the rounded pixel width rather than from the scale, so the grid fits the canvas
  // exactly. At scale 0.33 the canvas is 42 pixels and u is 0.65625, not 0.66.
  const float u = r.Width() / 64.0f;
  auto p = [&](float x, float y) { return glm::vec2(x, y) * u; };
  const Color outline = Palette::OUTLINE_DARK;
  const Color skin = Color::Hex(look.skin), hair = Color::Hex(look.hair);
  const Color shirt = Color::Hex(look.shirt);
  // Outlines are made by painting a dark shape and then a smaller coloured one over it; this is
  // the inset for the hair and shirt rectangles.
  const float edge = 1.6f * u;
  // Long hair falls behind the shoulders.
  if (look.hairStyle == Hair::Long) {
    r.FillRoundedRect(p(15, 16), p(49, 52), 12 * u, outline);
    r.FillRoundedRect(p(15, 16) + edge, p(49, 52) - edge, 11 * u, hair);
  }
  // Shoulders, cut off by the bottom of the card.
  r.FillRoundedRect(p(8, 46), p(56, 78), 16 * u, outline);
  // The rectangle runs on to y 78 so its lower rounded corners fall off the canvas, while the
  // gradient ends at 64, the last visible row.
  r.FillRoundedRect(p(8, 46) + edge, p(56, 78) - edge, 15 * u,
                    Raster::Vertical(46 * u, shirt.Tint(0.15f), 64 * u, shirt.Shade(0.85f)));
  r.FillPolygon({p(25, 47), p(39, 47), p(32, 56)}, Color::White());
  // The neck has no outline along its top because the head, painted later, reaches down to y 42
  // and covers it.
  r.FillRoundedRect(p(27.5f, 38), p(36.5f, 49), 3 * u, outline);
  r.FillRoundedRect(p(29, 38), p(35, 48), 2 * u, skin.Shade(0.9f));
  // Head and ears.
  for (float x : {17.5f, 46.5f}) {
    // The ears come before the head so that its circle hides their inner halves.
    r.FillCircle(p(x, 29), 4.2f * u, outline);
    r.FillCircle(p(x, 29), 2.8f * u, skin.Shade(0.95f));
  }
  r.FillCircle(p(32, 27), 15 * u, outline);
  r.FillCircle(p(32, 27), 13.6f * u, skin);
  // Hair on top of the head: the head's circle cut by a line across the forehead.
  auto cap = [&](float forehead) {
    // Radius 13.9 lies between the skin's 13.6 and the outline's 15, so no skin shows round the
    // hair and some outline remains.
    const glm::vec2 c = p(32, 27);
    const float radius = 13.9f * u, line = forehead * u;
    return [c, radius, line](glm::vec2 q) {
      // The larger of two signed distances is their overlap, as negative means inside. With the
      // forehead at 21, the point (32, 15) gives max(-1.9, -6) and is painted; (32, 24) gives
      // max(-10.9, 3) and stays skin.
      return std::max(Raster::CircleDistance(q, c, radius), q.y - line);
    };
  };
  switch (look.hairStyle) {
    case Hair::Short:
    case Hair::Long:
      r.Fill(cap(21), hair);
      break;
    case Hair::Curly:
      r.Fill(cap(22), hair);
      // Curls sit 6 apart with radius 4.5, so they merge into one row, and their tops at y 10.5
      // rise above the head's outline at 12.
      for (float x : {20.0f, 26.0f, 32.0f, 38.0f, 44.0f}) r.FillCircle(p(x, 15), 4.5f * u, hair);
      break;
    case Hair::Bun:
      // The bun goes first so the hair cap covers its lower edge. Its top at y 3 still shows above
      // a hard hat, whose dome begins at 7.5.
      r.FillCircle(p(32, 9), 6 * u, outline);
      r.FillCircle(p(32, 9), 4.6f * u, hair);
      r.Fill(cap(20), hair);
      break;
    case Hair::Bald:
      for (float x : {19.0f, 45.0f})
        r.FillRoundedRect(p(x - 2.5f, 22), p(x + 2.5f, 30), 2 * u, hair);
      break;
  }
  // Face.
  for (float x : {26.5f, 37.5f}) r.FillCircle(p(x, 28), 1.9f * u, outline);
  for (float x : {23.5f, 40.5f}) r.FillCircle(p(x, 33), 2.6f * u, Color::Hex(0xF28C8C, 0.45f));
  if (look.glasses) {
    for (float x : {26.5f, 37.5f}) {
      // Taking the absolute distance less w turns a circle into a ring, here from radius 3.4 to
      // 5.0, which leaves the eye of radius 1.9 visible inside.
      r.Fill([c = p(x, 28), rr = 4.2f * u,
              w = 0.8f * u](glm::vec2 q) { return std::abs(Raster::CircleDistance(q, c, rr)) - w; },
             outline);
    }
    // The rings end at x 31.5 and 32.5, and the bridge overlaps both to close that gap.
    r.FillCapsule(p(30.5f, 27.5f), p(33.5f, 27.5f), 0.7f * u, outline);
  }
  if (look.mustache) {
    r.FillCapsule(p(27.5f, 34.5f), p(31.5f, 35.5f), 1.8f * u, hair.Shade(0.9f));
    r.FillCapsule(p(32.5f, 35.5f), p(36.5f, 34.5f), 1.8f * u, hair.Shade(0.9f));
  }
  // A smile: the lower half of a thin ring.
  r.Fill(
      [c = p(32, 33), rr = 4.2f * u, w = 0.9f * u](glm::vec2 q) {
        // The second term is positive above the ring's centre and so cuts away the upper half.
        // Coming after the mustache, the smile stays visible over it.
        return std::max(std::abs(Raster::CircleDistance(q, c, rr)) - w, c.y + 0.8f - q.y);
      },
      outline);
  // Hats.
  const Color hatColor = Color::Hex(look.hatColor);
  // Hats come last because they must cover the hair and the top of the head.
  switch (look.hat) {
    case Hat::None:
      break;
    case Hat::HardHat:
      // A dome is a circle cut by a horizontal line, as with the hair. The outline has radius 14.5
      // and the fill 13.1, leaving a 1.4 rim.
      r.Fill([c = p(32, 22), rr = 14.5f * u, line = 19.5f * u](
                 glm::vec2 q) { return std::max(Raster::CircleDistance(q, c, rr), q.y - line); },
             outline);
      r.Fill([c = p(32, 22), rr = 13.1f * u, line = 18.5f * u](
                 glm::vec2 q) { return std::max(Raster::CircleDistance(q, c, rr), q.y - line); },
             Raster::Vertical(8 * u, hatColor.Tint(0.25f), 19 * u, hatColor.Shade(0.88f)));
      // The brim spans y 17.5 to 22 and so hides the cut edges of both domes, at 19.5 and 18.5.
      r.FillRoundedRect(p(13, 17.5f), p(51, 22), 2 * u, outline);
      r.FillRoundedRect(p(14.3f, 18.6f), p(49.7f, 20.9f), 1.2f * u, hatColor.Shade(0.9f));
      r.FillRoundedRect(p(30.5f, 8.5f), p(33.5f, 18), 1.5f * u, hatColor.Shade(0.8f));
      break;
    case Hat::Cap:
      r.Fill([c = p(32, 22), rr = 13.8f * u, line = 19 * u](
                 glm::vec2 q) { return std::max(Raster::CircleDistance(q, c, rr), q.y - line); },
             outline);
      r.Fill([c = p(32, 22), rr = 12.4f * u, line = 18 * u](
                 glm::vec2 q) { return std::max(Raster::CircleDistance(q, c, rr), q.y - line); },
             hatColor);
      // The visor covers only x 30 to 52, off to one side, which sets the cap apart from the hard
      // hat's brim on both sides.
      r.FillRoundedRect(p(30, 16.5f), p(52, 21), 2.2f * u, outline);
      r.FillRoundedRect(p(31.3f, 17.6f), p(50.7f, 19.9f), 1.2f * u, hatColor.Shade(0.8f));
      break;
    case Hat::Beret:
      r.FillRoundedRect(p(15, 9), p(47, 19), 5 * u, outline);
      r.FillRoundedRect(p(16.4f, 10.4f), p(45.6f, 17.6f), 4 * u, hatColor);
      r.FillCircle(p(33, 8.5f), 2 * u, hatColor.Shade(0.75f));
      break;
  }
  return piece;
}

// Only the three colours differ between cards. The rim fills the whole canvas and the gradient is
// laid 2.2 inside it with a smaller corner radius, so the border keeps an even look round the
// corners.
ArtPiece Card(float scale, Color top, Color bottom, Color rim) {
  ArtPiece piece = Box(scale, 64);
  Raster& r = piece.raster;
  const float u = r.Width() / 64.0f;
  const float w = static_cast<float>(r.Width());
  r.FillRoundedRect({0, 0}, {w, w}, 10 * u, rim);
  r.FillRoundedRect(glm::vec2(2.2f * u), glm::vec2(w - 2.2f * u), 8.5f * u,
                    Raster::Vertical(0, top, w, bottom));
  // A soft light behind the face.
  Raster glow(r.Width(), r.Height());
  // The glow gets a raster of its own because Blur works on a whole raster; blurring the card
  // itself would smear its rim.
  glow.FillCircle({w * 0.5f, w * 0.42f}, 20 * u, Color::White().WithAlpha(0.35f));
  glow.Blur(6 * u);
  r.Composite(glow);
  r.FillRoundedRect(glm::vec2(5 * u, 4 * u), glm::vec2(w - 5 * u, 14 * u), 5 * u,
                    Color::White().WithAlpha(0.16f));
  return piece;
}

// The card of a reward: a small manager card with a star.
ArtPiece RewardCard(float scale) {
  // This icon uses a 48 point grid, not 64, so its coordinates can't be swapped with those of the
  // other drawings here.
  ArtPiece piece = Box(scale, 48);
  Raster& r = piece.raster;
  const float u = r.Width() / 48.0f;
  auto p = [&](float x, float y) { return glm::vec2(x, y) * u; };
  r.FillRoundedRect(p(8, 6), p(40, 44), 5 * u, Palette::OUTLINE_DARK);
  r.FillRoundedRect(p(10, 8), p(38, 42), 4 * u,
                    Raster::Vertical(8 * u, Color::Hex(0x7CC4FF), 42 * u, Color::Hex(0x2D6FD6)));
  std::vector<glm::vec2> star;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart alternate between radius 10 and 4.4. Starting at minus a quarter
    // turn puts the first tip straight up, at (24, 15); the next point is a notch near (26.6,
    // 21.4).
    float a = -1.5707963f + 3.1415926f * i / 5;
    float radius = (i % 2 == 0 ? 10.0f : 4.4f) * u;
    star.push_back(p(24, 25) + glm::vec2(std::cos(a), std::sin(a)) * radius);
  }
  r.FillPolygon(star, Palette::COIN);
  return piece;
}

// The name picks the drawing. "shops" is not tested for: it reaches the last branch, as would an
// unknown group.
ArtPiece GroupIcon(const std::string& group, float scale) {
  ArtPiece piece = Box(scale, 64);
  Raster& r = piece.raster;
  const float u = r.Width() / 64.0f;
  auto p = [&](float x, float y) { return glm::vec2(x, y) * u; };
  const Color outline = Palette::OUTLINE_DARK;
  r.FillRoundedRect(p(4, 54), p(60, 60), 3 * u, Palette::SHADOW.WithAlpha(0.25f));
  if (group == "spawners") {
    // A derrick over an oil drop.
    r.FillPolygon({p(20, 56), p(32, 6), p(44, 56)}, outline);
    r.FillPolygon({p(24.5f, 53), p(32, 14), p(39.5f, 53)}, Palette::ROOF_ORANGE);
    r.FillPolygon({p(29, 53), p(32, 24), p(35, 53)}, Palette::WALL);
    for (float y : {26.0f, 38.0f, 48.0f})
      r.FillRoundedRect(p(24, y), p(40, y + 2.5f), 1 * u, outline);
    // Both outline shapes of the drop are painted before both fills; otherwise the outline of the
    // tip would cut across the filled circle.
    r.FillCircle(p(48, 40), 8.5f * u, outline);
    r.FillPolygon({p(41.5f, 37), p(48, 22), p(54.5f, 37)}, outline);
    r.FillCircle(p(48, 40), 6.5f * u, Color::Hex(0x2B2F3A));
    r.FillPolygon({p(43.5f, 37.5f), p(48, 26), p(52.5f, 37.5f)}, Color::Hex(0x2B2F3A));
    r.FillCircle(p(45.5f, 39), 1.8f * u, Color::White().WithAlpha(0.6f));
  } else if (group == "processors") {
    // A refinery: two round tanks and a chimney.
    r.FillRoundedRect(p(40, 6), p(50, 56), 3 * u, outline);
    r.FillRoundedRect(p(42.5f, 8.5f), p(47.5f, 54), 1.5f * u, Palette::CONCRETE);
    r.FillRoundedRect(p(42.5f, 12), p(47.5f, 16), 0.5f * u, Palette::ROOF_RED);
    // Each pair is a left edge and a height, with the foot fixed at y 56: the first tank spans y
    // 30 to 56, the second 22 to 56. The second overlaps the chimney by 2 units, so the chimney is
    // painted before.
    for (auto [x, h] : {std::pair{6.0f, 26.0f}, {24.0f, 34.0f}}) {
      r.FillRoundedRect(p(x, 56 - h), p(x + 18, 56), 6 * u, outline);
      r.FillRoundedRect(
          p(x + 2.5f, 58.5f - h), p(x + 15.5f, 53.5f), 4.5f * u,
          Raster::Vertical((56 - h) * u, Palette::TANK, 56 * u, Palette::TANK.Shade(0.8f)));
      r.FillRoundedRect(p(x + 2.5f, 44), p(x + 15.5f, 47), 0.5f * u, Palette::ROOF_TEAL);
    }
  } else if (group == "refill_stations") {
    // A pump under a canopy.
    r.FillRoundedRect(p(6, 8), p(58, 19), 3 * u, outline);
    r.FillRoundedRect(p(8.5f, 10.5f), p(55.5f, 16.5f), 1.5f * u, Palette::ROOF_BLUE);
    r.FillRoundedRect(p(8.5f, 13.5f), p(55.5f, 16.5f), 0.5f * u, Palette::WALL);
    for (float x : {10.0f, 50.0f}) r.FillRoundedRect(p(x, 18), p(x + 4, 56), 1 * u, outline);
    r.FillRoundedRect(p(22, 26), p(40, 56), 4 * u, outline);
    r.FillRoundedRect(p(24.5f, 28.5f), p(37.5f, 53.5f), 2.5f * u, Palette::DANGER);
    r.FillRoundedRect(p(26.5f, 31), p(35.5f, 37), 1 * u, Color::White());
    r.FillCapsule(p(39, 34), p(45, 46), 1.4f * u, outline);
  } else {
    // A shop with a striped awning.
    r.FillRoundedRect(p(8, 22), p(56, 56), 4 * u, outline);
    r.FillRoundedRect(p(10.5f, 24.5f), p(53.5f, 53.5f), 2.5f * u, Palette::WALL);
    r.FillRoundedRect(p(6, 12), p(58, 27), 4 * u, outline);
    // Six stripes of 7.9 run from 8.5 to 55.9, inside the awning's outline that ends at 58. Even
    // ones are red, so the row starts red and ends white.
    for (int i = 0; i < 6; ++i) {
      float x0 = 8.5f + i * 7.9f;
      r.FillRoundedRect(p(x0, 14.5f), p(x0 + 7.9f, 24.5f), 1 * u,
                        i % 2 == 0 ? Palette::ROOF_RED : Color::White());
    }
    r.FillRoundedRect(p(14, 32), p(30, 44), 1.5f * u, Color::Hex(0x9BD8F5));
    r.FillRoundedRect(p(35, 32), p(48, 53.5f), 1.5f * u, Palette::ROOF_TEAL.Shade(0.8f));
    r.FillCircle(p(45, 43), 1.2f * u, Palette::COIN);
  }
  return piece;
}

}  // namespace

// Registers a generator under each path instead of a finished picture; each takes the scale when
// it is called. The lambdas capture their look or group name by value, so they don't depend on the
// loop variables.
void RegisterManagerArt() {
  for (const Look& look : LOOKS)
    ArtLibrary::Register(std::string("Sprites/Managers/") + look.id,
                         [look](float s) { return Portrait(look, s); });
  ArtLibrary::Register("Sprites/Managers/CardCommon", [](float s) {
    return Card(s, Color::Hex(0xC9D4E0), Color::Hex(0x8A9CB1), Color::Hex(0x5E6F84));
  });
  ArtLibrary::Register("Sprites/Managers/CardRare", [](float s) {
    return Card(s, Color::Hex(0x8FD0FF), Color::Hex(0x2F7FE0), Color::Hex(0x1D4F9A));
  });
  ArtLibrary::Register("Sprites/Managers/CardEpic", [](float s) {
    return Card(s, Color::Hex(0xE3A8FF), Color::Hex(0x8A3FD9), Color::Hex(0x5A2497));
  });
  ArtLibrary::Register("Sprites/Icons/Card", RewardCard);
  // The same word ends the path and selects the branch in GroupIcon, so a group added here without
  // a branch there would be drawn as a shop.
  for (const char* group : {"spawners", "processors", "refill_stations", "shops"})
    ArtLibrary::Register(std::string("Sprites/Icons/Group_") + group,
                         [name = std::string(group)](float s) { return GroupIcon(name, s); });
}

}  // namespace FENK
