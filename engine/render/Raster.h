#pragma once
// A CPU canvas for art drawn once at load (icons, panels, masks, the barrel sprite). Shapes are
// signed distance fields in pixels, so every edge is anti-aliased and art can be rasterised at
// any scale. Pixels are premultiplied RGBA floats while painting; Rgba8() gives straight bytes
// for Texture::FromPixels.
//   Raster r(64, 64);
//   r.FillCircle({32, 32}, 28, Palette::COIN);
//   r.FillCircle({32, 32}, 20, Palette::COIN.Shade(0.85f));
//   auto tex = Texture::FromPixels(64, 64, r.Rgba8().data(), "Coin");
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Color.h"

namespace engine {

class Raster {
 public:
  // The colour of a shape at a point (gradients); the point is in pixels.
  using Paint = std::function<Color(glm::vec2)>;
  // Signed distance to a shape's edge in pixels, negative inside.
  using Shape = std::function<float(glm::vec2)>;

  Raster(int width, int height);
  int Width() const { return _w; }
  int Height() const { return _h; }

  // Composites `paint` over the canvas where `shape` covers it; `softness` widens the edge
  // (1 is a crisp anti-aliased edge; larger blurs it).
  void Fill(const Shape& shape, const Paint& paint, float softness = 1.0f);
  void Fill(const Shape& shape, Color color, float softness = 1.0f);

  void FillCircle(glm::vec2 center, float radius, Color color);
  void FillRoundedRect(glm::vec2 min, glm::vec2 max, float radius, Color color);
  void FillRoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Paint& paint);
  void FillPolygon(const std::vector<glm::vec2>& points, Color color);
  void FillPolygon(const std::vector<glm::vec2>& points, const Paint& paint);
  void FillCapsule(glm::vec2 a, glm::vec2 b, float radius, Color color);

  // Separable box blur run three times (close to a Gaussian of about `radius`).
  void Blur(float radius);
  // Draws `other` over this canvas at `offset`, its colours multiplied by `tint`.
  void Composite(const Raster& other, glm::ivec2 offset = {0, 0}, Color tint = Color::White());

  // Straight-alpha RGBA bytes.
  std::vector<uint8_t> Rgba8() const;
  // Straight colour of a pixel (tests).
  Color At(int x, int y) const;

  // Distance functions, for Fill.
  static float CircleDistance(glm::vec2 p, glm::vec2 center, float radius);
  static float RoundedRectDistance(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius);
  static float PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& points);
  static float SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b);
  // A vertical gradient from `top` at y0 to `bottom` at y1.
  static Paint Vertical(float y0, Color top, float y1, Color bottom);

 private:
  int _w, _h;
  std::vector<glm::vec4> _px;  // premultiplied
};

}  // namespace engine
