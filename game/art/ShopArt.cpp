// Lot pictures are piles of the currency's own icon, so a bigger lot reads as more of the same
// thing at a glance; the piles are laid out back to front so the front pieces overlap.
#include "game/art/ShopArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Palette.h"

namespace FENK {
using namespace engine;
namespace {

ArtPiece Box(float scale) {
  const float pt = 2.0f * scale;
  int size = static_cast<int>(std::round(64 * pt));
  return ArtPiece(size, size, pt);
}

struct Spot {
  float x, y, size;  // centre and size in units of the 64-point box
};

// Pieces from the back row to the front, for 1 to 12 pieces.
std::vector<Spot> PileLayout(int count) {
  switch (count) {
    case 1:
      return {{32, 32, 52}};
    case 3:
      return {{22, 26, 34}, {42, 26, 34}, {32, 40, 38}};
    case 5:
      return {{32, 16, 28}, {18, 30, 30}, {46, 30, 30}, {24, 44, 32}, {40, 44, 32}};
    case 8:
      return {{24, 14, 24}, {40, 14, 24}, {14, 27, 26}, {32, 26, 26},
              {50, 27, 26}, {20, 42, 28}, {44, 42, 28}, {32, 48, 30}};
    default:
      return {{20, 12, 22}, {34, 10, 22}, {46, 14, 22}, {12, 24, 24}, {27, 23, 24}, {42, 24, 24},
              {54, 26, 22}, {18, 37, 26}, {34, 36, 26}, {49, 38, 26}, {24, 50, 28}, {42, 50, 28}};
  }
}

void Pile(const std::string& path, const char* iconPath, int count) {
  const ArtLibrary::Generator* icon = ArtLibrary::Find(iconPath);
  if (icon == nullptr) {
    Log::Error("art \"" + path + "\": \"" + iconPath + "\" is not registered");
    return;
  }
  ArtLibrary::Register(path, [icon = *icon, count](float scale) {
    ArtPiece piece = Box(scale);
    Raster& r = piece.raster;
    const float u = r.Width() / 64.0f;
    // A soft ground shadow under the whole pile.
    Raster shade(r.Width(), r.Height());
    shade.FillRoundedRect(glm::vec2(10, 50) * u, glm::vec2(54, 60) * u, 5 * u,
                          Palette::SHADOW.WithAlpha(0.35f));
    shade.Blur(2 * u);
    r.Composite(shade);
    for (const Spot& spot : PileLayout(count)) {
      // The currency icons are drawn in a 48-point box at scale 1.
      ArtPiece one = icon(scale * spot.size / 48.0f);
      glm::vec2 at =
          glm::vec2(spot.x, spot.y) * u - glm::vec2(one.raster.Width(), one.raster.Height()) * 0.5f;
      r.Composite(one.raster, glm::ivec2(glm::round(at)));
    }
    return piece;
  });
}

// A gift box with a ribbon and a bow: the one-time starter offer.
ArtPiece StarterGift(float scale) {
  ArtPiece piece = Box(scale);
  Raster& r = piece.raster;
  float u = r.Width() / 64.0f;
  auto p = [&](float x, float y) { return glm::vec2(x, y) * u; };
  Color outline = Palette::OUTLINE_DARK;
  Color box = Palette::GEM, ribbon = Palette::ACCENT;
  r.FillRoundedRect(p(8, 54), p(56, 61), 3 * u, Palette::SHADOW.WithAlpha(0.3f));
  r.FillRoundedRect(p(8, 26), p(56, 58), 5 * u, outline);
  r.FillRoundedRect(p(11, 29), p(53, 55), 3 * u,
                    Raster::Vertical(29 * u, box.Tint(0.15f), 55 * u, box.Shade(0.8f)));
  r.FillRoundedRect(p(4, 18), p(60, 31), 4 * u, outline);
  r.FillRoundedRect(p(7, 21), p(57, 28), 2.5f * u, box.Tint(0.3f));
  r.FillRoundedRect(p(27, 18), p(37, 58), 1.5f * u, outline);
  r.FillRoundedRect(p(29, 21), p(35, 55), 1 * u, ribbon);
  // The bow: two loops and a knot.
  r.FillCircle(p(23, 14), 8 * u, outline);
  r.FillCircle(p(41, 14), 8 * u, outline);
  r.FillCircle(p(23, 14), 5.5f * u, ribbon);
  r.FillCircle(p(41, 14), 5.5f * u, ribbon);
  r.FillCircle(p(23, 14), 2.5f * u, ribbon.Shade(0.75f));
  r.FillCircle(p(41, 14), 2.5f * u, ribbon.Shade(0.75f));
  r.FillCircle(p(32, 18), 5 * u, outline);
  r.FillCircle(p(32, 18), 3.2f * u, ribbon.Tint(0.2f));
  r.FillCapsule(p(15, 33), p(20, 33), 1.5f * u, Color::White().WithAlpha(0.6f));
  return piece;
}

// A market stall with a striped awning and a gem on its sign.
ArtPiece ShopIcon(float scale) {
  ArtPiece piece = Box(scale);
  Raster& r = piece.raster;
  float u = r.Width() / 64.0f;
  auto p = [&](float x, float y) { return glm::vec2(x, y) * u; };
  Color outline = Palette::OUTLINE_DARK;
  r.FillRoundedRect(p(5, 54), p(59, 60), 3 * u, Palette::SHADOW.WithAlpha(0.25f));
  // Counter and wall.
  r.FillRoundedRect(p(8, 28), p(56, 56), 4 * u, outline);
  r.FillRoundedRect(p(11, 31), p(53, 53), 2.5f * u, Palette::WALL);
  r.FillRoundedRect(p(16, 36), p(34, 53), 2 * u, Palette::ROOF_TEAL.Shade(0.75f));
  r.FillRoundedRect(p(38, 36), p(49, 46), 2 * u, Color::Hex(0x9BD8F5));
  // Awning: red and white stripes with scalloped ends.
  r.FillRoundedRect(p(4, 12), p(60, 30), 4 * u, outline);
  for (int i = 0; i < 7; ++i) {
    float x0 = 7 + i * 7.1f;
    Color stripe = i % 2 == 0 ? Palette::ROOF_RED : Color::White();
    r.FillRoundedRect(p(x0, 15), p(x0 + 7.1f, 27), 1 * u, stripe);
    r.FillCircle(p(x0 + 3.55f, 28), 3.55f * u, outline);
    r.FillCircle(p(x0 + 3.55f, 28), 2.4f * u, stripe);
  }
  // The sign on the roof with a gem.
  r.FillRoundedRect(p(22, 2), p(42, 15), 3 * u, outline);
  r.FillRoundedRect(p(24.5f, 4.5f), p(39.5f, 12.5f), 2 * u, Palette::ACCENT);
  r.FillPolygon({p(28, 7), p(30, 5.5f), p(34, 5.5f), p(36, 7), p(32, 11.5f)}, Palette::GEM);
  return piece;
}

// A bundle of cash with a play badge: watch a video, earn twice as much.
ArtPiece DoubleIncomeIcon(float scale) {
  ArtPiece piece = Box(scale);
  Raster& r = piece.raster;
  float u = r.Width() / 64.0f;
  auto p = [&](float x, float y) { return glm::vec2(x, y) * u; };
  Color outline = Palette::OUTLINE_DARK;
  Color cash = Palette::CASH;
  r.FillRoundedRect(p(5, 52), p(52, 59), 3 * u, Palette::SHADOW.WithAlpha(0.25f));
  for (int i = 0; i < 3; ++i) {
    float y = 22 + i * 9.0f;
    r.FillRoundedRect(p(4, y), p(50, y + 17), 4 * u, outline);
    r.FillRoundedRect(p(7, y + 3), p(47, y + 14), 2.5f * u, cash.Shade(1.0f - 0.06f * (2 - i)));
    r.FillCircle(p(27, y + 8.5f), 4 * u, cash.Shade(0.75f));
    r.FillCircle(p(27, y + 8.5f), 2.4f * u, cash.Tint(0.45f));
  }
  // The play badge.
  r.FillCircle(p(46, 18), 15 * u, outline);
  r.FillCircle(p(46, 18), 12 * u, Palette::DANGER);
  r.FillCircle(p(44, 15), 8 * u, Palette::DANGER.Tint(0.18f));
  r.FillPolygon({p(41.5f, 10.5f), p(53.5f, 18), p(41.5f, 25.5f)}, Color::White());
  return piece;
}

}  // namespace

void RegisterShopArt() {
  ArtLibrary::Register("Sprites/Icons/Shop", ShopIcon);
  ArtLibrary::Register("Sprites/Icons/DoubleIncome", DoubleIncomeIcon);
  ArtLibrary::Register("Sprites/Shop/StarterPack", StarterGift);
  const int gems[] = {1, 3, 5, 8, 12};
  for (int i = 0; i < 5; ++i)
    Pile("Sprites/Shop/Gems" + std::to_string(i + 1), "Sprites/Icons/Gem", gems[i]);
  const int coins[] = {3, 5, 8, 12};
  for (int i = 0; i < 4; ++i)
    Pile("Sprites/Shop/Coins" + std::to_string(i + 1), "Sprites/Icons/Coin", coins[i]);
}

}  // namespace FENK
