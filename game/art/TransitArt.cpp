#include "game/art/TransitArt.h"

#include <cmath>
#include <vector>

#include "engine/render/ArtLibrary.h"
#include "engine/render/Palette.h"

namespace FENK {
using namespace engine;
namespace {

// A ridge line across the picture: a few soft waves, closed along the bottom edge.
std::vector<glm::vec2> Ridge(float w, float h, float base, float amplitude, float phase,
                             float waves) {
  std::vector<glm::vec2> points;
  constexpr int STEPS = 20;
  for (int i = 0; i <= STEPS; ++i) {
    float x = w * i / STEPS;
    float t = float(i) / STEPS;
    float y = base - amplitude * (0.6f * std::sin(t * waves * 6.2831853f + phase) +
                                  0.4f * std::sin(t * waves * 2.7f * 6.2831853f + phase * 1.7f));
    points.push_back({x, h * y});
  }
  points.push_back({w, h});
  points.push_back({0, h});
  return points;
}

ArtPiece Backdrop(float scale) {
  // Drawn at a phone's size in points and stretched over the screen; the picture is soft by
  // nature, so its pixels need not match the screen's.
  const float pt = 1.5f * scale;
  const int width = static_cast<int>(std::round(480 * pt));
  const int height = static_cast<int>(std::round(854 * pt));
  ArtPiece piece(width, height, pt);
  Raster& r = piece.raster;
  const float w = float(width), h = float(height);
  auto P = [&](float x, float y) { return glm::vec2(x * w, y * h); };

  // Sky, deep at the top and light at the horizon.
  r.FillRoundedRect({0, 0}, {w, h * 0.7f}, 0,
                    Raster::Vertical(0, Color::Hex(0x2E7DD1), h * 0.62f, Color::Hex(0x9ED8F5)));
  // Sun with its glow.
  Raster glow(width, height);
  glow.FillCircle(P(0.74f, 0.42f), w * 0.2f, Color::Hex(0xFFF3C4, 0.35f));
  glow.Blur(w * 0.06f);
  r.Composite(glow);
  r.FillCircle(P(0.74f, 0.42f), w * 0.085f, Color::Hex(0xFFE27A));
  // Clouds: rows of capsules.
  auto cloud = [&](float x, float y, float size) {
    Color white = Color::White().WithAlpha(0.9f);
    r.FillCapsule(P(x - size, y), P(x + size, y), w * size * 0.28f, white);
    r.FillCircle(P(x - size * 0.25f, y - size * 0.22f), w * size * 0.36f, white);
    r.FillCircle(P(x + size * 0.35f, y - size * 0.12f), w * size * 0.28f, white);
  };
  cloud(0.2f, 0.05f, 0.1f);
  cloud(0.84f, 0.355f, 0.07f);
  cloud(0.22f, 0.44f, 0.07f);

  // Hills: a hazy far ridge, then the meadow the station stands on.
  r.FillPolygon(Ridge(w, h, 0.6f, 0.035f, 0.8f, 1.3f), Color::Hex(0x6FB98A));
  r.FillPolygon(Ridge(w, h, 0.66f, 0.02f, 2.4f, 0.9f),
                Raster::Vertical(h * 0.62f, Palette::GRASS, h, Palette::GRASS_DARK));

  // The road across the bottom, with its edges and centre marks.
  const float roadTop = 0.8f, roadBottom = 0.9f;
  r.FillPolygon({P(0, roadTop), P(1, roadTop - 0.03f), P(1, roadBottom - 0.03f), P(0, roadBottom)},
                Palette::ROAD);
  r.FillCapsule(P(-0.02f, roadTop), P(1.02f, roadTop - 0.03f), pt * 2.5f, Palette::ROAD_EDGE);
  r.FillCapsule(P(-0.02f, roadBottom), P(1.02f, roadBottom - 0.03f), pt * 2.5f, Palette::ROAD_EDGE);
  for (int i = 0; i < 7; ++i) {
    float x0 = 0.03f + i * 0.15f, x1 = x0 + 0.07f;
    float y = (roadTop + roadBottom) * 0.5f;
    r.FillCapsule(P(x0, y - 0.03f * x0), P(x1, y - 0.03f * x1), pt * 2.0f, Palette::ROAD_MARK);
  }

  // The station: a shop with a teal roof, the red canopy over two pumps, two tanks behind.
  const float ground = 0.745f;
  r.FillRoundedRect(P(0.58f, ground - 0.1f), P(0.68f, ground), pt * 4, Palette::TANK.Shade(0.9f));
  r.FillRoundedRect(P(0.7f, ground - 0.12f), P(0.81f, ground), pt * 4, Palette::TANK);
  r.FillRoundedRect(P(0.58f, ground - 0.1f), P(0.68f, ground - 0.088f), pt * 2, Palette::ROOF_BLUE);
  r.FillRoundedRect(P(0.7f, ground - 0.12f), P(0.81f, ground - 0.108f), pt * 2, Palette::ROOF_BLUE);
  r.FillRoundedRect(P(0.1f, ground - 0.075f), P(0.3f, ground), pt * 3, Palette::WALL);
  r.FillRoundedRect(P(0.085f, ground - 0.09f), P(0.315f, ground - 0.07f), pt * 4,
                    Palette::ROOF_TEAL);
  r.FillRoundedRect(P(0.16f, ground - 0.045f), P(0.21f, ground), pt * 2, Palette::BUTTON_BLUE);
  r.FillRoundedRect(P(0.23f, ground - 0.05f), P(0.28f, ground - 0.025f), pt * 2,
                    Color::Hex(0xBFE6FF));
  for (float x : {0.36f, 0.5f}) {
    r.FillRoundedRect(P(x - 0.006f, ground - 0.085f), P(x + 0.006f, ground), pt, Palette::WALL);
  }
  for (float x : {0.4f, 0.46f}) {
    r.FillRoundedRect(P(x - 0.018f, ground - 0.045f), P(x + 0.018f, ground), pt * 3,
                      Palette::DANGER);
    r.FillRoundedRect(P(x - 0.012f, ground - 0.038f), P(x + 0.012f, ground - 0.026f), pt,
                      Color::White());
  }
  r.FillRoundedRect(P(0.33f, ground - 0.105f), P(0.53f, ground - 0.08f), pt * 3, Palette::ROOF_RED);
  r.FillRoundedRect(P(0.33f, ground - 0.088f), P(0.53f, ground - 0.08f), 0,
                    Palette::ROOF_RED.Shade(0.8f));
  // Trees at both sides frame the scene.
  auto tree = [&](float x, float size) {
    r.FillRoundedRect(P(x - 0.006f, ground - 0.02f), P(x + 0.006f, ground + 0.005f), pt,
                      Palette::TRUNK);
    r.FillCircle(P(x, ground - 0.035f), w * size, Palette::TREE);
    r.FillCircle(P(x + size * 0.3f, ground - 0.045f), w * size * 0.6f, Palette::TREE.Tint(0.12f));
  };
  tree(0.05f, 0.035f);
  tree(0.9f, 0.045f);
  tree(0.96f, 0.03f);
  return piece;
}

}  // namespace

void RegisterTransitArt() { ArtLibrary::Register("Sprites/UI/TransitBackdrop", Backdrop); }

}  // namespace FENK
