/*
 * Writes the anchor fields that describe a UI element and answers where it ended up. The setters
 * touch only those fields, while the size and screen queries read the rectangle and matrix stored
 * by the last layout, so a change shows in them only after the next layout.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine {

void RectTransform::StretchToParent() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  anchoredPosition = {0, 0};
  pivot = {0.5f, 0.5f};
}

void RectTransform::Place(glm::vec2 anchor, glm::vec2 size, glm::vec2 position,
                          glm::vec2 pivotPoint) {
  anchorMin = anchorMax = anchor;
  sizeDelta = size;
  anchoredPosition = position;
  pivot = pivotPoint;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  // The parent's size is that of the last layout.
  sizeDelta[axis] = size - _parentSize[axis] * (anchorMax[axis] - anchorMin[axis]);
}

glm::vec2 RectTransform::LocalToScreen(glm::vec2 local) const {
  glm::vec3 p = _toScreen * glm::vec3(local, 1.0f);
  return {p.x, p.y};
}

bool RectTransform::ScreenToLocal(glm::vec2 screen, glm::vec2& local) const {
  if (!_laidOut) return false;
  float det = glm::determinant(_toScreen);
  if (std::abs(det) < 1e-12f) return false;
  glm::vec3 p = glm::inverse(_toScreen) * glm::vec3(screen, 1.0f);
  local = {p.x, p.y};
  return true;
}

// Compares in own units, so a rotated element is tested by its true shape, not its screen bounds.
// Points on the edges count as inside.
bool RectTransform::ContainsScreenPoint(glm::vec2 screen) const {
  glm::vec2 local;
  if (!ScreenToLocal(screen, local)) return false;
  return local.x >= _min.x && local.y >= _min.y && local.x <= _min.x + _size.x &&
         local.y <= _min.y + _size.y;
}

Rect RectTransform::ScreenRect() const {
  glm::vec2 corners[4] = {LocalToScreen(_min), LocalToScreen({_min.x + _size.x, _min.y}),
                          LocalToScreen(_min + _size), LocalToScreen({_min.x, _min.y + _size.y})};
  glm::vec2 lo = corners[0], hi = corners[0];
  for (auto& c : corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return Rect::FromMinMax(lo, hi);
}

}  // namespace engine
