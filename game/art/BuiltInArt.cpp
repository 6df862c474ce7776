// The game's look drawn by code: panels and buttons as 9-slices, the four currency icons and
// the world's barrel sprite. Shapes are laid out in a unit box and rasterised at the size asked
// for, so every screen density and zoom gets sharp edges.
#include "game/art/BuiltInArt.h"

#include <cmath>

#include "engine/render/ArtLibrary.h"
#include "engine/render/Palette.h"
#include "game/art/HudArt.h"
#include "game/art/ManagerArt.h"

namespace FENK {
using namespace engine;
namespace {

// Maps unit coordinates (0..1 of the piece) to pixels.
struct Frame {
  // Positions stretch with each axis separately, while `S` measures lengths by the shorter side,
  // so a radius stays round even when the piece is not square.
  float w, h;
  glm::vec2 operator()(float x, float y) const { return {x * w, y * h}; }
  float S(float v) const { return v * std::min(w, h); }
};

std::vector<glm::vec2> Map(const Frame& f, std::initializer_list<glm::vec2> unit) {
  std::vector<glm::vec2> out;
  for (auto p : unit) out.push_back(f(p.x, p.y));
  return out;
}

std::vector<glm::vec2> RegularPolygon(glm::vec2 c, float r, int n, float startAngle) {
  std::vector<glm::vec2> out;
  // Corners are spread evenly over a full turn (2π) from `startAngle`, in radians. The first is
  // not repeated at the end.
  for (int i = 0; i < n; ++i) {
    float a = startAngle + 6.2831853f * i / n;
    out.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
  }
  return out;
}

// The outline has two vertices per point, alternating between the outer and the inner radius and
// stepping π / points; five points give ten vertices 36° apart. Starting at -π/2 puts the first
// tip straight up, because y grows downwards in the raster.
std::vector<glm::vec2> Star(glm::vec2 c, float outer, float inner, int points) {
  std::vector<glm::vec2> out;
  for (int i = 0; i < points * 2; ++i) {
    float a = -1.5707963f + 3.14159265f * i / points;
    float r = (i % 2 == 0) ? outer : inner;
    out.push_back(c + glm::vec2(std::cos(a), std::sin(a)) * r);
  }
  return out;
}

// A chunky button: a darker lip under a lighter body with a soft highlight along the top,
// the look of something that can be pressed.
ArtPiece Button(float scale, Color body, Color lip) {
  const float pt = 2.0f * scale;  // pixels per point at this scale
  int size = static_cast<int>(std::round(64 * pt));
  ArtPiece piece(size, size, pt);
  float s = float(size);
  float radius = 18 * pt, lipHeight = 5 * pt;
  Raster& r = piece.raster;
  // The lip goes down first and the body over it, ending `lipHeight` higher, so a strip of lip
  // stays visible along the bottom. At scale 1 that is 10 pixels of a 128 pixel piece.
  r.FillRoundedRect({0, lipHeight}, {s, s}, radius, lip);
  r.FillRoundedRect({0, 0}, {s, s - lipHeight}, radius,
                    Raster::Vertical(0, body.Tint(0.12f), s - lipHeight, body));
  // The highlight is inset by 3 points at the sides and its radius shrinks by the same amount, so
  // its corners run parallel to the body's.
  r.FillRoundedRect({3 * pt, 2 * pt}, {s - 3 * pt, s * 0.42f}, radius - 3 * pt,
                    Color::White().WithAlpha(0.16f));
  // The 9-slice margins must cover the rounded corners, or stretching would distort them. At scale
  // 1 they are 40 pixels, and 50 at the bottom where the lip adds its height, which leaves 48 by
  // 38 pixels to stretch.
  float b = radius + 2 * pt;
  piece.border = {b, b, b, b + lipHeight};
  return piece;
}

ArtPiece Panel(float scale) {
  const float pt = 2.0f * scale;
  int size = static_cast<int>(std::round(80 * pt));
  ArtPiece piece(size, size, pt);
  float s = float(size);
  float radius = 26 * pt, lip = 4 * pt;
  Raster& r = piece.raster;
  r.FillRoundedRect({0, 0}, {s, s}, radius, Palette::PANEL_INSET.Shade(0.92f));
  r.FillRoundedRect({0, 0}, {s, s - lip}, radius, Palette::PANEL);
  // The extra 4 points equal the lip, so the lower margin also takes in the face's corners, which
  // start that much higher. Of the 80 points, 20 remain to stretch.
  float b = radius + 4 * pt;
  piece.border = {b, b, b, b};
  return piece;
}

ArtPiece Pill(float scale, Color color, float heightPt, bool lip) {
  const float pt = 2.0f * scale;
  int h = static_cast<int>(std::round(heightPt * pt));
  // Twice the height plus two leaves a stretchable middle between the round ends: a height of 32
  // pixels gives a width of 66, ends of 16 and a middle of 34.
  int w = h * 2 + 2;
  ArtPiece piece(w, h, pt);
  Raster& r = piece.raster;
  float radius = h * 0.5f;
  if (lip) {
    r.FillRoundedRect({0, 0}, {float(w), float(h)}, radius, color.Shade(0.8f));
    r.FillRoundedRect({0, 0}, {float(w), h - 2 * pt}, radius,
                      Raster::Vertical(0, color.Tint(0.15f), float(h), color));
  } else {
    r.FillRoundedRect({0, 0}, {float(w), float(h)}, radius, color);
  }
  // Only left and right are sliced. The ends are full half circles with no straight part between
  // them, so a pill keeps its shape at its own height and stretches in width.
  piece.border = {radius, 0, radius, 0};
  return piece;
}

ArtPiece Knob(float scale) {
  const float pt = 2.0f * scale;
  int size = static_cast<int>(std::round(36 * pt));
  ArtPiece piece(size, size, pt);
  Raster& r = piece.raster;
  float c = size * 0.5f;
  // The shadow gets a raster of its own so that the blur does not soften the discs, and it is
  // composited before they are drawn. The 4 point inset makes room for it: at scale 1 its lower
  // edge is at 66 of 72 pixels, leaving 6 for the blur.
  Raster shadow(size, size);
  shadow.FillCircle({c, c + 2 * pt}, c - 4 * pt, Palette::SHADOW);
  shadow.Blur(3 * pt);
  r.Composite(shadow);
  r.FillCircle({c, c}, c - 4 * pt, Palette::PANEL);
  r.FillCircle({c, c}, c - 10 * pt, Palette::BUTTON_BLUE);
  return piece;
}

// Currency icons share a dark outline so they read on any background.
ArtPiece Icon(float scale) {
  const float pt = 2.0f * scale;
  int size = static_cast<int>(std::round(48 * pt));
  return ArtPiece(size, size, pt);
}

ArtPiece CashIcon(float scale) {
  ArtPiece piece = Icon(scale);
  Raster& r = piece.raster;
  Frame f{float(r.Width()), float(r.Height())};
  Color dark = Palette::CASH.Shade(0.55f);
  auto note = [&](float dx, float dy, float tilt) {
    glm::vec2 c = f(0.5f + dx, 0.52f + dy);
    glm::vec2 half(f.S(0.40f), f.S(0.23f));
    // Takes a position in halves of the note (±1 is its edge), scales it to pixels and then
    // rotates it about the centre. Rotating first would skew the note, as its two halves differ.
    auto corner = [&](float x, float y) {
      float a = tilt;
      glm::vec2 p(x * half.x, y * half.y);
      return c + glm::vec2(p.x * std::cos(a) - p.y * std::sin(a),
                           p.x * std::sin(a) + p.y * std::cos(a));
    };
    // The factors differ so that the rim comes out even: 12% of 0.40 and 20% of 0.23 are both
    // close to 0.047 of the icon.
    std::vector<glm::vec2> outline = {corner(-1.12f, -1.2f), corner(1.12f, -1.2f),
                                      corner(1.12f, 1.2f), corner(-1.12f, 1.2f)};
    r.FillPolygon(outline, dark);
    std::vector<glm::vec2> body = {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)};
    r.FillPolygon(body, Palette::CASH);
    std::vector<glm::vec2> inner = {corner(-0.8f, -0.62f), corner(0.8f, -0.62f),
                                    corner(0.8f, 0.62f), corner(-0.8f, 0.62f)};
    r.FillPolygon(inner, Palette::CASH.Tint(0.35f));
    r.FillCircle(corner(0, 0), f.S(0.12f), Palette::CASH.Shade(0.8f));
    r.FillCircle(corner(0, 0), f.S(0.07f), Palette::CASH.Tint(0.55f));
    r.FillCircle(corner(-0.62f, 0), f.S(0.035f), Palette::CASH.Shade(0.8f));
    r.FillCircle(corner(0.62f, 0), f.S(0.035f), Palette::CASH.Shade(0.8f));
  };
  // The rear note is drawn first so that the second overlaps it. Tilts are in radians, and a
  // negative one lifts the right end.
  note(-0.04f, 0.1f, -0.22f);
  note(0.03f, -0.06f, -0.05f);
  return piece;
}

ArtPiece GemIcon(float scale) {
  ArtPiece piece = Icon(scale);
  Raster& r = piece.raster;
  Frame f{float(r.Width()), float(r.Height())};
  Color gem = Palette::GEM;
  auto outline =
      Map(f, {{0.06f, 0.36f}, {0.27f, 0.10f}, {0.73f, 0.10f}, {0.94f, 0.36f}, {0.5f, 0.95f}});
  r.FillPolygon(outline, gem.Shade(0.5f));
  auto body =
      Map(f, {{0.12f, 0.37f}, {0.30f, 0.15f}, {0.70f, 0.15f}, {0.88f, 0.37f}, {0.5f, 0.87f}});
  r.FillPolygon(body, gem);
  // The facets are painted over the body, so their order matters: the light upper band, then the
  // brighter table within it, then the two darker flanks. The plain gem colour is left showing
  // just in the triangle between the flanks.
  r.FillPolygon(Map(f, {{0.12f, 0.37f}, {0.30f, 0.15f}, {0.70f, 0.15f}, {0.88f, 0.37f}}),
                gem.Tint(0.35f));
  r.FillPolygon(Map(f, {{0.36f, 0.37f}, {0.42f, 0.15f}, {0.58f, 0.15f}, {0.64f, 0.37f}}),
                gem.Tint(0.6f));
  r.FillPolygon(Map(f, {{0.12f, 0.37f}, {0.36f, 0.37f}, {0.5f, 0.87f}}), gem.Shade(0.85f));
  r.FillPolygon(Map(f, {{0.64f, 0.37f}, {0.88f, 0.37f}, {0.5f, 0.87f}}), gem.Shade(0.72f));
  r.FillPolygon(Star(f(0.30f, 0.27f), f.S(0.09f), f.S(0.025f), 4), Color::White().WithAlpha(0.9f));
  return piece;
}

ArtPiece CoinIcon(float scale) {
  ArtPiece piece = Icon(scale);
  Raster& r = piece.raster;
  Frame f{float(r.Width()), float(r.Height())};
  Color coin = Palette::COIN;
  glm::vec2 c = f(0.5f, 0.5f);
  // The dark disc is larger by 0.02 but sits 0.03 lower, so it shows 0.05 below the coin and
  // nothing above it, which reads as thickness.
  r.FillCircle(c + glm::vec2(0, f.S(0.03f)), f.S(0.45f), coin.Shade(0.5f));
  r.FillCircle(c, f.S(0.43f), coin.Shade(0.82f));
  r.FillCircle(c, f.S(0.36f), coin);
  r.FillCircle(c - glm::vec2(f.S(0.02f)), f.S(0.31f), coin.Tint(0.25f));
  r.FillPolygon(Star(c + glm::vec2(0, f.S(0.01f)), f.S(0.2f), f.S(0.085f), 5), coin.Shade(0.78f));
  r.FillCapsule(f(0.3f, 0.3f), f(0.36f, 0.24f), f.S(0.035f), Color::White().WithAlpha(0.8f));
  return piece;
}

ArtPiece TokenIcon(float scale) {
  ArtPiece piece = Icon(scale);
  Raster& r = piece.raster;
  Frame f{float(r.Width()), float(r.Height())};
  Color token = Palette::TOKEN;
  glm::vec2 c = f(0.5f, 0.5f);
  // The start angle is 30° (π/6), which puts a corner of the hexagon at the top and one at the
  // bottom.
  r.FillPolygon(RegularPolygon(c + glm::vec2(0, f.S(0.02f)), f.S(0.47f), 6, 0.5235988f),
                token.Shade(0.5f));
  r.FillPolygon(RegularPolygon(c, f.S(0.42f), 6, 0.5235988f), token.Shade(0.85f));
  r.FillPolygon(RegularPolygon(c, f.S(0.34f), 6, 0.5235988f), token);
  // A fuel drop: a circle with a point on top.
  glm::vec2 drop = c + glm::vec2(0, f.S(0.06f));
  float dr = f.S(0.14f);
  // The triangle's lower corners lie almost on the circle (0.93² + 0.35² is about 0.99), so its
  // sides run into the round part without a visible step.
  r.FillPolygon({drop + glm::vec2(-dr * 0.93f, -dr * 0.35f), drop + glm::vec2(0, -dr * 2.2f),
                 drop + glm::vec2(dr * 0.93f, -dr * 0.35f)},
                Color::White());
  r.FillCircle(drop, dr, Color::White());
  r.FillCircle(drop + glm::vec2(-dr * 0.35f, dr * 0.1f), dr * 0.28f, token.Tint(0.5f));
  return piece;
}

// A red fuel barrel seen from above and a little from the front: lit from the left like the
// world's boxes, two rolled bands, a lighter lid with its bung.
ArtPiece Barrel(float scale) {
  // The minimum sizes keep the raster from shrinking to nothing when the scale is very small.
  int w = std::max(4, static_cast<int>(std::round(26 * scale)));
  int h = std::max(5, static_cast<int>(std::round(32 * scale)));
  ArtPiece piece(w, h, 1.0f);
  Raster& r = piece.raster;
  float fw = float(w), fh = float(h);
  float lid = fh * 0.30f;  // height of the lid ellipse
  float side = std::max(1.0f, fw * 0.04f);
  auto bodyPaint = [&](glm::vec2 p) {
    float t = p.x / fw;
    // Brightest at 32% of the width, with 1.05, falling off linearly to about 0.86 at the left
    // edge and 0.64 at the right.
    float light = 1.05f - 0.38f * std::abs(t - 0.32f) * 1.6f;
    return Palette::BARREL.Shade(std::clamp(light, 0.6f, 1.1f));
  };
  // Builds a distance function for `Fill`: negative inside, zero on the edge. Multiplying by the
  // smaller radius brings it back to roughly pixels; it is exact only for a circle.
  auto ellipse = [](glm::vec2 c, glm::vec2 radii) {
    return [=](glm::vec2 p) {
      glm::vec2 q = (p - c) / radii;
      return (glm::length(q) - 1.0f) * std::min(radii.x, radii.y);
    };
  };
  glm::vec2 lidCenter(fw * 0.5f, lid * 0.5f + 0.5f);
  glm::vec2 radii(fw * 0.5f - 0.5f, lid * 0.5f);
  float cx = fw * 0.5f;
  float bottomY = fh - lid - 0.5f;
  // The front half of the rim of a horizontal circle at height y, as seen by the camera.
  auto arc = [=](float y, float x) {
    // The clamp keeps the square root's argument from going negative for pixels beside the barrel.
    // The arc hangs lowest in the middle, by `radii.y`, and meets y at both sides.
    float u = std::clamp((x - cx) / radii.x, -1.0f, 1.0f);
    return y + radii.y * std::sqrt(1.0f - u * u);
  };
  auto body = [=](glm::vec2 p) {
    // The maximum of the three distances is their intersection: between the sides, below the lid's
    // centre and above the bottom arc. The lid has to be filled later, to cover the straight upper
    // edge this leaves.
    return std::max({std::abs(p.x - cx) - radii.x, lidCenter.y - p.y, p.y - arc(bottomY, p.x)});
  };
  r.Fill(body, bodyPaint);
  float band = std::max(1.0f, fh * 0.06f);
  for (float at : {0.36f, 0.68f}) {
    float y = lidCenter.y + (bottomY - lidCenter.y) * at;
    r.Fill(
        [=](glm::vec2 p) {
          // The same side limits, combined with a strip of `band` pixels around the arc, make the
          // band curve with the barrel.
          return std::max(std::abs(p.x - cx) - radii.x, std::abs(p.y - arc(y, p.x)) - band * 0.5f);
        },
        [&](glm::vec2 p) {
          // Dividing the shaded red by the base red recovers the light factor, so the bands are
          // lit like the body. This needs a barrel colour whose red is not zero.
          return Palette::BARREL_BAND.Shade(bodyPaint(p).r / Palette::BARREL.r);
        });
  }
  r.Fill(ellipse(lidCenter, radii), Palette::BARREL_BAND);
  // A smaller ellipse over the first leaves a rim in the band's colour.
  r.Fill(ellipse(lidCenter, radii - glm::vec2(side * 1.5f, side)), Palette::BARREL_TOP);
  r.Fill(ellipse(lidCenter + glm::vec2(fw * 0.18f, 0), glm::vec2(fw * 0.09f, lid * 0.14f)),
         Palette::BARREL_BAND);
  piece.pivot = {0.5f, 0.6f};
  return piece;
}

}  // namespace

void RegisterBuiltInArt() {
  ArtLibrary::Register("Sprites/UI/Panel", Panel);
  // The button looks share one drawing function and differ in their two colours alone, so a change
  // of shape there reaches all four.
  ArtLibrary::Register("Sprites/UI/Button",
                       [](float s) { return Button(s, Palette::BUTTON, Palette::BUTTON_DARK); });
  ArtLibrary::Register("Sprites/UI/ButtonBlue", [](float s) {
    return Button(s, Palette::BUTTON_BLUE, Palette::BUTTON_BLUE_DARK);
  });
  ArtLibrary::Register("Sprites/UI/ButtonOrange", [](float s) {
    return Button(s, Palette::ACCENT, Palette::ACCENT.Shade(0.78f));
  });
  ArtLibrary::Register("Sprites/UI/ButtonInactive", [](float s) {
    return Button(s, Palette::BUTTON_INACTIVE, Palette::BUTTON_INACTIVE_DARK);
  });
  ArtLibrary::Register("Sprites/UI/SliderTrack",
                       [](float s) { return Pill(s, Palette::TRACK, 16, false); });
  // Uses the track's 16 points too, so the round ends of fill and track match.
  ArtLibrary::Register("Sprites/UI/SliderFill",
                       [](float s) { return Pill(s, Palette::BUTTON, 16, true); });
  ArtLibrary::Register("Sprites/UI/SliderKnob", Knob);
  ArtLibrary::Register("Sprites/Icons/Cash", CashIcon);
  ArtLibrary::Register("Sprites/Icons/Gem", GemIcon);
  ArtLibrary::Register("Sprites/Icons/Coin", CoinIcon);
  ArtLibrary::Register("Sprites/Icons/Token", TokenIcon);
  ArtLibrary::Register("Sprites/World/Barrel", Barrel);
  RegisterHudArt();
  RegisterManagerArt();
}

}  // namespace FENK
