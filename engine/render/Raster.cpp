/*
 * Paints shapes into a float canvas by evaluating a signed distance at pixel centres and blending
 * the colour in by the resulting coverage. The fill methods pair a distance function with a
 * bounding box and a colour or paint, then share FillBox for the pixel loop. Blur and Composite
 * work on the same premultiplied pixels, so clear pixels do not darken their neighbours. Rgba8 and
 * At divide the alpha back out on reading.
 */
#include "engine/render/Raster.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

Raster::Raster(int width, int height)
    : _w(std::max(width, 1)), _h(std::max(height, 1)), _px(static_cast<size_t>(_w) * _h) {}

namespace {

// Paints `shape`, visiting only the box [lo, hi] around it (plus the anti-aliased edge of the
// default softness): outside it the coverage is zero. A big picture made of many small shapes
// would otherwise pay a full pass over itself for each of them. A box that is not finite means
// the whole picture.
template <class ShapeF, class PaintF>
void FillBox(std::vector<glm::vec4>& px, int w, int h, glm::vec2 lo, glm::vec2 hi,
             const ShapeF& shape, const PaintF& paint, float softness = 1.0f) {
  int x0 = 0, y0 = 0, x1 = w, y1 = h;
  if (std::isfinite(lo.x) && std::isfinite(lo.y) && std::isfinite(hi.x) && std::isfinite(hi.y)) {
    // Clamps as float before the cast, because converting an out-of-range float to int is
    // undefined. A box wholly off the canvas collapses to an empty range and draws nothing.
    x0 = static_cast<int>(std::clamp(std::floor(lo.x) - 2.0f, 0.0f, static_cast<float>(w)));
    y0 = static_cast<int>(std::clamp(std::floor(lo.y) - 2.0f, 0.0f, static_cast<float>(h)));
    x1 = static_cast<int>(std::clamp(std::ceil(hi.x) + 2.0f, 0.0f, static_cast<float>(w)));
    y1 = static_cast<int>(std::clamp(std::ceil(hi.y) + 2.0f, 0.0f, static_cast<float>(h)));
  }
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      glm::vec2 p(x + 0.5f, y + 0.5f);
      float d = shape(p);
      // Ramps across the edge: with softness 1, a distance of 0 gives 0.5, -0.5 gives full
      // coverage and 0.5 gives none. With softness 4 the ramp runs from -2 to 2.
      float coverage = std::clamp(0.5f - d / softness, 0.0f, 1.0f);
      if (coverage <= 0) continue;
      Color c = paint(p);
      float a = std::clamp(c.a, 0.0f, 1.0f) * coverage;
      glm::vec4 src(c.r * a, c.g * a, c.b * a, a);
      glm::vec4& dst = px[static_cast<size_t>(y) * w + x];
      dst = src + dst * (1.0f - a);
    }
  }
}

struct Solid {
  Color color;
  Color operator()(glm::vec2) const { return color; }
};

// An empty list leaves infinite corners, so FillBox visits the whole canvas, yet PolygonDistance
// returns a huge distance there and nothing is painted.
void Bounds(const std::vector<glm::vec2>& points, glm::vec2& lo, glm::vec2& hi) {
  lo = glm::vec2(std::numeric_limits<float>::infinity());
  hi = -lo;
  for (const auto& p : points) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
}

}  // namespace

void Raster::Fill(const Shape& shape, const Paint& paint, float softness) {
  // The extent of an arbitrary shape is unknown, so the infinite box selects the whole canvas. The
  // softness floor keeps FillBox from dividing by zero.
  const glm::vec2 everywhere(std::numeric_limits<float>::infinity());
  FillBox(_px, _w, _h, -everywhere, everywhere, shape, paint, std::max(softness, 0.5f));
}

void Raster::Fill(const Shape& shape, Color color, float softness) {
  Fill(
      shape, [color](glm::vec2) { return color; }, softness);
}

void Raster::FillCircle(glm::vec2 center, float radius, Color color) {
  FillBox(
      _px, _w, _h, center - glm::vec2(radius), center + glm::vec2(radius),
      [=](glm::vec2 p) { return CircleDistance(p, center, radius); }, Solid{color});
}

void Raster::FillRoundedRect(glm::vec2 min, glm::vec2 max, float radius, Color color) {
  FillBox(
      _px, _w, _h, glm::min(min, max), glm::max(min, max),
      [=](glm::vec2 p) { return RoundedRectDistance(p, min, max, radius); }, Solid{color});
}

void Raster::FillRoundedRect(glm::vec2 min, glm::vec2 max, float radius, const Paint& paint) {
  FillBox(
      _px, _w, _h, glm::min(min, max), glm::max(min, max),
      [=](glm::vec2 p) { return RoundedRectDistance(p, min, max, radius); }, paint);
}

void Raster::FillPolygon(const std::vector<glm::vec2>& points, Color color) {
  glm::vec2 lo, hi;
  Bounds(points, lo, hi);
  FillBox(
      _px, _w, _h, lo, hi, [&points](glm::vec2 p) { return PolygonDistance(p, points); },
      Solid{color});
}

void Raster::FillPolygon(const std::vector<glm::vec2>& points, const Paint& paint) {
  glm::vec2 lo, hi;
  Bounds(points, lo, hi);
  FillBox(
      _px, _w, _h, lo, hi, [&points](glm::vec2 p) { return PolygonDistance(p, points); }, paint);
}

void Raster::FillCapsule(glm::vec2 a, glm::vec2 b, float radius, Color color) {
  FillBox(
      _px, _w, _h, glm::min(a, b) - glm::vec2(radius), glm::max(a, b) + glm::vec2(radius),
      [=](glm::vec2 p) { return SegmentDistance(p, a, b) - radius; }, Solid{color});
}

void Raster::Blur(float radius) {
  // Radius 5 gives r = 3, a window of 7 pixels; radius 0.8 rounds to 0 and changes nothing.
  int r = static_cast<int>(std::round(radius / 1.73f));  // three boxes of r ≈ a Gaussian
  if (r <= 0) return;
  std::vector<glm::vec4> tmp(_px.size());
  auto pass = [&](std::vector<glm::vec4>& from, std::vector<glm::vec4>& to, bool horizontal) {
    int len = horizontal ? _w : _h, lines = horizontal ? _h : _w;
    float norm = 1.0f / (2 * r + 1);
    for (int line = 0; line < lines; ++line) {
      auto at = [&](int i) -> glm::vec4& {
        i = std::clamp(i, 0, len - 1);
        return horizontal ? from[static_cast<size_t>(line) * _w + i]
                          : from[static_cast<size_t>(i) * _w + line];
      };
      // Outside the canvas counts as transparent so shapes fade out at the border.
      auto sample = [&](int i) { return (i < 0 || i >= len) ? glm::vec4(0) : at(i); };
      glm::vec4 sum(0);
      for (int i = -r; i <= r; ++i) sum += sample(i);
      for (int i = 0; i < len; ++i) {
        glm::vec4& out = horizontal ? to[static_cast<size_t>(line) * _w + i]
                                    : to[static_cast<size_t>(i) * _w + line];
        out = sum * norm;
        // Slides the window: adds the sample entering ahead and drops the one leaving behind, so
        // the cost per pixel does not grow with r. This needs two different buffers, since the
        // dropped sample must still hold its old value.
        sum += sample(i + r + 1) - sample(i - r);
      }
    }
  };
  for (int k = 0; k < 3; ++k) {
    pass(_px, tmp, true);
    pass(tmp, _px, false);
  }
}

void Raster::Composite(const Raster& other, glm::ivec2 offset, Color tint) {
  // The tint is premultiplied to match the pixels: source alpha 0.5 under tint alpha 0.5 blends as
  // 0.25.
  glm::vec4 t(tint.r * tint.a, tint.g * tint.a, tint.b * tint.a, tint.a);
  for (int y = 0; y < other._h; ++y) {
    int ty = y + offset.y;
    if (ty < 0 || ty >= _h) continue;
    for (int x = 0; x < other._w; ++x) {
      int tx = x + offset.x;
      if (tx < 0 || tx >= _w) continue;
      glm::vec4 src = other._px[static_cast<size_t>(y) * other._w + x] * t;
      glm::vec4& dst = _px[static_cast<size_t>(ty) * _w + tx];
      dst = src + dst * (1.0f - src.a);
    }
  }
}

std::vector<uint8_t> Raster::Rgba8() const {
  std::vector<uint8_t> out(_px.size() * 4);
  for (size_t i = 0; i < _px.size(); ++i) {
    const glm::vec4& p = _px[i];
    float a = std::clamp(p.a, 0.0f, 1.0f);
    // Premultiplied 0.25 at alpha 0.5 returns to 0.5; near-zero alpha yields black instead of a
    // division by almost nothing.
    float inv = a > 1e-5f ? 1.0f / a : 0.0f;
    out[i * 4 + 0] = Color::Byte(p.r * inv);
    out[i * 4 + 1] = Color::Byte(p.g * inv);
    out[i * 4 + 2] = Color::Byte(p.b * inv);
    out[i * 4 + 3] = Color::Byte(a);
  }
  return out;
}

Color Raster::At(int x, int y) const {
  const glm::vec4& p =
      _px[static_cast<size_t>(std::clamp(y, 0, _h - 1)) * _w + std::clamp(x, 0, _w - 1)];
  if (p.a <= 1e-5f) return Color::Clear();
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

float Raster::CircleDistance(glm::vec2 p, glm::vec2 center, float radius) {
  return glm::length(p - center) - radius;
}

float Raster::RoundedRectDistance(glm::vec2 p, glm::vec2 min, glm::vec2 max, float radius) {
  glm::vec2 half = (max - min) * 0.5f;
  radius = std::min({radius, half.x, half.y});
  // Folds the point into one quadrant, relative to the centre of that corner's arc. For a 10 by 10
  // box at the origin with radius 2, the point (10, 5) gives q = (2, -3) and distance 2 + 0 - 2 =
  // 0, on the edge.
  glm::vec2 q = glm::abs(p - (min + max) * 0.5f) - (half - radius);
  return glm::length(glm::max(q, 0.0f)) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

// Keeps the smallest squared distance to an edge and flips the sign per edge crossed by a
// horizontal ray, so winding order does not matter and areas overlapped twice count as outside.
float Raster::PolygonDistance(glm::vec2 p, const std::vector<glm::vec2>& v) {
  if (v.size() < 3) return 1e9f;
  float d = glm::dot(p - v[0], p - v[0]);
  float s = 1.0f;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    glm::vec2 e = v[j] - v[i];
    glm::vec2 w = p - v[i];
    glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float Raster::SegmentDistance(glm::vec2 p, glm::vec2 a, glm::vec2 b) {
  glm::vec2 pa = p - a, ba = b - a;
  // The floor on the divisor covers a == b: h becomes 0 and a capsule turns into a circle.
  float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-9f), 0.0f, 1.0f);
  return glm::length(pa - ba * h);
}

Raster::Paint Raster::Vertical(float y0, Color top, float y1, Color bottom) {
  return [=](glm::vec2 p) {
    // From y0 = 10 to y1 = 30, y = 15 gives t = 0.25; outside the range the end colours hold.
    float t = std::clamp((p.y - y0) / std::max(y1 - y0, 1e-3f), 0.0f, 1.0f);
    return Color::Lerp(top, bottom, t);
  };
}

}  // namespace engine
