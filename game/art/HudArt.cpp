// The hub interface's look drawn by code. Price buttons show their currency's icon with a white
// rim and a soft shadow so it reads on a green or a grey button; the bottom panel's icons are
// a truck and a row of buildings in the palette of the map.
#include "game/art/HudArt.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Palette.h"

namespace FENK {
using namespace engine;
namespace {

float AlphaAt(const Raster& r, glm::vec2 p) {
  int x = static_cast<int>(std::floor(p.x)), y = static_cast<int>(std::floor(p.y));
  if (x < 0 || y < 0 || x >= r.Width() || y >= r.Height()) return 0;
  return r.At(x, y).a;
}

// `icon` shrunk into the same box with a white rim of `rim` points and a shadow under it.
ArtPiece RimmedIcon(const ArtLibrary::Generator& icon, float scale) {
  const float pt = 2.0f * scale;
  ArtPiece base = icon(scale * 0.84f);
  int size = static_cast<int>(std::round(48 * pt));
  ArtPiece piece(size, size, pt);
  glm::vec2 offset =
      (glm::vec2(size) - glm::vec2(base.raster.Width(), base.raster.Height())) * 0.5f;
  const Raster& src = base.raster;
  float rim = 2.2f * pt;
  auto silhouette = [&](glm::vec2 p) {
    float best = 0;
    for (int i = 0; i < 12 && best < 0.999f; ++i) {
      float a = 6.2831853f * i / 12;
      best = std::max(best, AlphaAt(src, p - offset + glm::vec2(std::cos(a), std::sin(a)) * rim));
    }
    best = std::max(best, AlphaAt(src, p - offset));
    return 0.5f - best;  // a pseudo distance: Fill covers by the silhouette's alpha
  };
  Raster shadow(size, size);
  shadow.Fill([&](glm::vec2 p) { return silhouette(p - glm::vec2(0, 1.5f * pt)); },
              Palette::SHADOW);
  shadow.Blur(1.5f * pt);
  piece.raster.Composite(shadow);
  piece.raster.Fill(silhouette, Color::White());
  piece.raster.Composite(src, glm::ivec2(glm::round(offset)));
  return piece;
}

ArtPiece IconBox(float scale) {
  const float pt = 2.0f * scale;
  int size = static_cast<int>(std::round(64 * pt));
  return ArtPiece(size, size, pt);
}

// A tanker truck seen from the side, facing right, on a soft ground shadow.
ArtPiece TransportIcon(float scale) {
  ArtPiece piece = IconBox(scale);
  Raster& r = piece.raster;
  float u = r.Width() / 64.0f;
  auto p = [&](float x, float y) { return glm::vec2(x, y) * u; };
  Color outline = Palette::OUTLINE_DARK;
  r.FillRoundedRect(p(4, 50), p(60, 56), 3 * u, Palette::SHADOW.WithAlpha(0.25f));
  // Tank.
  r.FillRoundedRect(p(3, 17), p(41, 45), 11 * u, outline);
  r.FillRoundedRect(p(6, 20), p(38, 42), 9 * u,
                    Raster::Vertical(20 * u, Palette::TANK, 42 * u, Palette::TANK.Shade(0.82f)));
  r.FillRoundedRect(p(9, 23), p(35, 27), 2 * u, Color::White().WithAlpha(0.7f));
  r.FillRoundedRect(p(6, 32), p(38, 35), 1 * u, Palette::BARREL);
  // Cab.
  r.FillRoundedRect(p(40, 21), p(61, 47), 6 * u, outline);
  r.FillRoundedRect(p(43, 24), p(58, 44), 4 * u,
                    Raster::Vertical(24 * u, Palette::TRUCK_CAB.Tint(0.12f), 44 * u,
                                     Palette::TRUCK_CAB.Shade(0.9f)));
  r.FillRoundedRect(p(47, 27), p(56, 34), 2 * u, Color::Hex(0x9BD8F5));
  r.FillRoundedRect(p(2, 42), p(60, 47), 2 * u, outline);
  // Wheels.
  for (float x : {14.0f, 30.0f, 51.0f}) {
    r.FillCircle(p(x, 47), 7 * u, outline);
    r.FillCircle(p(x, 47), 4.4f * u, Color::Hex(0x4A5566));
    r.FillCircle(p(x, 47), 2 * u, Palette::CONCRETE);
  }
  return piece;
}

// Three buildings of the hub side by side: a refinery tank, a station canopy and a shop.
ArtPiece ObjectsIcon(float scale) {
  ArtPiece piece = IconBox(scale);
  Raster& r = piece.raster;
  float u = r.Width() / 64.0f;
  auto p = [&](float x, float y) { return glm::vec2(x, y) * u; };
  Color outline = Palette::OUTLINE_DARK;
  r.FillRoundedRect(p(3, 52), p(61, 58), 3 * u, Palette::SHADOW.WithAlpha(0.25f));
  // Chimney and hall.
  r.FillRoundedRect(p(6, 8), p(16, 52), 3 * u, outline);
  r.FillRoundedRect(p(8.5f, 10.5f), p(13.5f, 50), 1.5f * u, Palette::CONCRETE);
  r.FillRoundedRect(p(8.5f, 14), p(13.5f, 18), 0.5f * u, Palette::ROOF_RED);
  r.FillRoundedRect(p(3, 26), p(35, 53), 4 * u, outline);
  r.FillRoundedRect(p(6, 29), p(32, 50), 2.5f * u, Palette::WALL);
  r.FillRoundedRect(p(6, 29), p(32, 35), 2.5f * u, Palette::ROOF_ORANGE);
  for (float x : {10.0f, 19.0f})
    r.FillRoundedRect(p(x, 39), p(x + 6, 50), 1 * u, Palette::ROOF_TEAL.Shade(0.75f));
  // Station canopy with a pump.
  r.FillRoundedRect(p(31, 18), p(62, 27), 3 * u, outline);
  r.FillRoundedRect(p(33.5f, 20.5f), p(59.5f, 24.5f), 1.5f * u, Palette::ROOF_BLUE);
  r.FillRoundedRect(p(36, 26), p(40, 53), 1 * u, outline);
  r.FillRoundedRect(p(53, 26), p(57, 53), 1 * u, outline);
  r.FillRoundedRect(p(42, 36), p(51, 53), 2.5f * u, outline);
  r.FillRoundedRect(p(44.5f, 38.5f), p(48.5f, 50.5f), 1 * u, Palette::DANGER);
  r.FillRoundedRect(p(45.5f, 40.5f), p(47.5f, 43), 0.5f * u, Color::White());
  // A coin over it all: these are the buildings that earn.
  r.FillCircle(p(52, 10), 8 * u, outline);
  r.FillCircle(p(52, 10), 6 * u, Palette::COIN);
  r.FillCircle(p(51.2f, 9.2f), 3.6f * u, Palette::COIN.Tint(0.3f));
  return piece;
}

// The small point under a map button that shows which plot it belongs to.
ArtPiece PinArrow(float scale) {
  const float pt = 2.0f * scale;
  int w = static_cast<int>(std::round(28 * pt)), h = static_cast<int>(std::round(16 * pt));
  ArtPiece piece(w, h, pt);
  float fw = float(w), fh = float(h);
  piece.raster.FillPolygon({{0, 0}, {fw, 0}, {fw * 0.5f, fh}}, Palette::OUTLINE_DARK);
  piece.raster.FillPolygon({{fw * 0.16f, 0}, {fw * 0.84f, 0}, {fw * 0.5f, fh * 0.72f}},
                           Color::White());
  return piece;
}

void Alias(const char* path, const char* drawnAs) {
  const ArtLibrary::Generator* generator = ArtLibrary::Find(drawnAs);
  if (generator == nullptr) {
    Log::Error(std::string("art \"") + path + "\": \"" + drawnAs + "\" is not registered");
    return;
  }
  ArtLibrary::Register(path, *generator);
}

void Rimmed(const char* path, const char* drawnAs) {
  const ArtLibrary::Generator* generator = ArtLibrary::Find(drawnAs);
  if (generator == nullptr) {
    Log::Error(std::string("art \"") + path + "\": \"" + drawnAs + "\" is not registered");
    return;
  }
  ArtLibrary::Register(path, [icon = *generator](float s) { return RimmedIcon(icon, s); });
}

}  // namespace

void RegisterHudArt() {
  Alias("Sprites/Icons/SoftCurrency", "Sprites/Icons/Cash");
  Alias("Sprites/Icons/HardCurrency", "Sprites/Icons/Gem");
  Rimmed("Sprites/Icons/SoftCurrencyButton", "Sprites/Icons/Cash");
  Rimmed("Sprites/Icons/HardCurrencyButton", "Sprites/Icons/Gem");
  Rimmed("Sprites/Icons/CoinButton", "Sprites/Icons/Coin");
  Rimmed("Sprites/Icons/TokenButton", "Sprites/Icons/Token");
  ArtLibrary::Register("Sprites/Icons/Transport", TransportIcon);
  ArtLibrary::Register("Sprites/Icons/Objects", ObjectsIcon);
  ArtLibrary::Register("Sprites/UI/PinArrow", PinArrow);
}

}  // namespace FENK
