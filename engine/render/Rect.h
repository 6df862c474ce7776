#pragma once
// A rectangle in pixels of the current render target: x, y is the top-left corner, y grows down.
#include <algorithm>
#include <glm/glm.hpp>

namespace engine {

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;

  static Rect FromMinMax(glm::vec2 min, glm::vec2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }
  glm::vec2 Min() const { return {x, y}; }
  glm::vec2 Max() const { return {x + w, y + h}; }
  glm::vec2 Size() const { return {w, h}; }
  glm::vec2 Center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  bool Empty() const { return w <= 0 || h <= 0; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  Rect Inset(float by) const { return {x + by, y + by, w - 2 * by, h - 2 * by}; }
  Rect Offset(glm::vec2 by) const { return {x + by.x, y + by.y, w, h}; }
  // Empty (zero size) when they do not overlap.
  Rect Intersect(const Rect& o) const {
    glm::vec2 lo = glm::max(Min(), o.Min());
    glm::vec2 hi = glm::max(lo, glm::min(Max(), o.Max()));
    return FromMinMax(lo, hi);
  }
  bool operator==(const Rect&) const = default;
};

// Border widths of a 9-slice in source pixels.
struct Borders {
  float left = 0, top = 0, right = 0, bottom = 0;
  bool IsZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  bool operator==(const Borders&) const = default;
};

}  // namespace engine
