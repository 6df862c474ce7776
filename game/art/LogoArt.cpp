#include "game/art/LogoArt.h"

#include <cmath>
#include <vector>

#include "engine/render/ArtLibrary.h"
#include "engine/render/Palette.h"

namespace FENK {
using namespace engine;
namespace {

// A drop whose tip points up: a circle with a triangle over it, one filled outline.
std::vector<glm::vec2> Drop(glm::vec2 center, float radius) {
  std::vector<glm::vec2> points;
  constexpr int STEPS = 28;
  const float tipY = center.y - radius * 2.1f;
  points.push_back({center.x, tipY});
  // The round belly from the right shoulder around the bottom to the left one.
  const float shoulder = 0.62f;  // radians above the horizontal where the sides meet the circle
  for (int i = 0; i <= STEPS; ++i) {
    float a = -shoulder + (3.14159265f + 2 * shoulder) * i / STEPS;
    points.push_back({center.x + radius * std::cos(a), center.y + radius * std::sin(a)});
  }
  return points;
}

ArtPiece Logo(float scale) {
  const float pt = 2.0f * scale;
  const int size = static_cast<int>(std::round(210 * pt));
  ArtPiece piece(size, size, pt);
  Raster& r = piece.raster;
  const float s = float(size);
  auto P = [&](float x, float y) { return glm::vec2(x * s, y * s); };

  // Soft drop shadow under the tile.
  Raster shade(size, size);
  shade.FillRoundedRect(P(0.08f, 0.11f), P(0.92f, 0.95f), s * 0.2f, Palette::SHADOW);
  shade.Blur(s * 0.03f);
  r.Composite(shade);
  // The tile: warm orange, lighter at the top, with a glossy band.
  r.FillRoundedRect(
      P(0.07f, 0.05f), P(0.93f, 0.91f), s * 0.2f,
      Raster::Vertical(s * 0.05f, Color::Hex(0xFFC24D), s * 0.91f, Color::Hex(0xF28A1E)));
  r.FillRoundedRect(P(0.11f, 0.08f), P(0.89f, 0.36f), s * 0.16f, Color::White().WithAlpha(0.16f));
  // The pump: a white body with a blue screen, a hose curling to the right.
  const Color body = Color::Hex(0xFFFFFF);
  r.FillRoundedRect(P(0.27f, 0.46f), P(0.56f, 0.8f), s * 0.04f, body);
  r.FillRoundedRect(P(0.23f, 0.78f), P(0.6f, 0.83f), s * 0.02f, body.Shade(0.92f));
  r.FillRoundedRect(P(0.31f, 0.51f), P(0.52f, 0.6f), s * 0.02f, Palette::BUTTON_BLUE_DARK);
  r.FillCapsule(P(0.56f, 0.53f), P(0.66f, 0.53f), s * 0.018f, body);
  r.FillCapsule(P(0.66f, 0.53f), P(0.7f, 0.7f), s * 0.018f, body);
  r.FillCapsule(P(0.7f, 0.7f), P(0.74f, 0.74f), s * 0.022f, body);
  // The drop over the pump: red, with a highlight.
  r.FillPolygon(
      Drop(P(0.6f, 0.36f), s * 0.11f),
      Raster::Vertical(s * 0.13f, Palette::ROOF_RED.Tint(0.15f), s * 0.47f, Palette::BARREL_BAND));
  r.FillCircle(P(0.565f, 0.355f), s * 0.025f, Color::White().WithAlpha(0.6f));
  return piece;
}

ArtPiece Backdrop(float scale) {
  const float pt = 1.0f * scale;
  const int width = static_cast<int>(std::round(270 * pt));
  const int height = static_cast<int>(std::round(480 * pt));
  ArtPiece piece(width, height, pt);
  Raster& r = piece.raster;
  const float w = float(width), h = float(height);
  r.FillRoundedRect({0, 0}, {w, h}, 0,
                    Raster::Vertical(0, Color::Hex(0x1B4F9C), h, Color::Hex(0x2AA7C9)));
  Raster glow(width, height);
  glow.FillCircle({w * 0.5f, h * 0.42f}, w * 0.42f, Color::Hex(0xBFE9FF, 0.35f));
  glow.Blur(w * 0.12f);
  r.Composite(glow);
  return piece;
}

// A white gear for the settings button: eight teeth round a ring, the hole in the button's blue.
ArtPiece Gear(float scale) {
  const float pt = 2.0f * scale;
  const int size = static_cast<int>(std::round(64 * pt));
  ArtPiece piece(size, size, pt);
  Raster& r = piece.raster;
  const float s = float(size);
  const glm::vec2 c(s * 0.5f);
  std::vector<glm::vec2> outline;
  constexpr int TEETH = 8;
  for (int i = 0; i < TEETH * 4; ++i) {
    // Each tooth: two points out, two points in.
    const float a = 6.2831853f * (float(i) + 0.5f) / (TEETH * 4);
    const float radius = (i % 4 == 0 || i % 4 == 1) ? s * 0.46f : s * 0.36f;
    outline.push_back(c + radius * glm::vec2(std::cos(a), std::sin(a)));
  }
  Raster shade(size, size);
  shade.FillPolygon(outline, Palette::OUTLINE_DARK.WithAlpha(0.35f));
  shade.Blur(s * 0.02f);
  r.Composite(shade, {0, static_cast<int>(s * 0.03f)});
  r.FillPolygon(outline, Color::White());
  r.FillCircle(c, s * 0.15f, Palette::BUTTON_BLUE_DARK);
  return piece;
}

}  // namespace

void RegisterLogoArt() {
  ArtLibrary::Register("Sprites/Icons/Settings", Gear);
  ArtLibrary::Register("Sprites/UI/Logo", Logo);
  ArtLibrary::Register("Sprites/UI/LoaderBackdrop", Backdrop);
}

}  // namespace FENK
