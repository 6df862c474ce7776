#pragma once
// Art drawn by code, addressed by resource path like any image: Sprite::Load("Sprites/Icons/Gem")
// finds the generator registered here, runs it once per renderer and keeps the sprite. The game
// registers its look here at start-up and ships it this way, so it is crisp at every screen density
// and needs no image files.
//   ArtLibrary::Register("Sprites/UI/Badge", [](float scale) {
//     ArtPiece piece(int(48 * scale), int(48 * scale));
//     piece.raster.FillCircle(glm::vec2(24) * scale, 22 * scale, Palette::DANGER);
//     return piece;
//   });
// `scale` is 1 for the art's own size; world sprites ask for the exact size they are drawn at
// (Sprite::LoadAtHeight) so that many small copies blit without scaling.
#include <functional>
#include <string>
#include <vector>

#include "engine/render/Raster.h"
#include "engine/render/Rect.h"

namespace engine {

struct ArtPiece {
  ArtPiece(int width, int height, float pixelsPerPoint = 2.0f)
      : raster(width, height), pixelsPerPoint(pixelsPerPoint) {}
  Raster raster;
  Borders border;  // 9-slice borders in raster pixels
  glm::vec2 pivot{0.5f};
  float pixelsPerPoint;
};

class ArtLibrary {
 public:
  using Generator = std::function<ArtPiece(float scale)>;
  static void Register(const std::string& resourcePath, Generator generator);
  // Null when nothing is registered under the path.
  static const Generator* Find(const std::string& resourcePath);
  static std::vector<std::string> Paths();
};

}  // namespace engine
