#include "game/hub/camera/ClickableCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Node.h"

namespace MyGame::Hub {

std::vector<ClickableCollider*>& ClickableCollider::Active() {
  static std::vector<ClickableCollider*> active;
  return active;
}

ClickableCollider::~ClickableCollider() { std::erase(Active(), this); }

void ClickableCollider::OnEnable() { Active().push_back(this); }
void ClickableCollider::OnDisable() { std::erase(Active(), this); }
void ClickableCollider::OnDestroy() {
  std::erase(Active(), this);
  OnClick.Clear();
}

void ClickableCollider::OnPointerClick() {
  if (ControlsAllowed) OnClick.Invoke();
}

std::optional<float> ClickableCollider::Intersect(glm::vec3 origin, glm::vec3 direction) const {
  // In the node's own space the box is axis-aligned; a ray parameter is the same in both
  // spaces because the direction is carried through the same affine map.
  glm::mat4 toLocal = glm::inverse(GetNode()->WorldMatrix());
  glm::vec3 o = glm::vec3(toLocal * glm::vec4(origin, 1.0f)) - center;
  glm::vec3 d = glm::vec3(toLocal * glm::vec4(direction, 0.0f));
  glm::vec3 half = glm::abs(size) * 0.5f;
  float enter = -std::numeric_limits<float>::infinity();
  float exit = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 3; ++axis) {
    if (std::abs(d[axis]) < 1e-9f) {
      if (std::abs(o[axis]) > half[axis]) return std::nullopt;
      continue;
    }
    float t0 = (-half[axis] - o[axis]) / d[axis];
    float t1 = (half[axis] - o[axis]) / d[axis];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    exit = std::min(exit, t1);
    if (enter > exit) return std::nullopt;
  }
  if (exit < 0) return std::nullopt;
  return std::max(enter, 0.0f);
}

std::optional<ClickableCollider::Hit> ClickableCollider::Raycast(glm::vec3 origin,
                                                                 glm::vec3 direction,
                                                                 float maxDistance) {
  std::optional<Hit> best;
  for (ClickableCollider* c : Active()) {
    if (c->IsDestroyed() || !c->IsActiveAndEnabled()) continue;
    auto t = c->Intersect(origin, direction);
    if (!t || *t > maxDistance) continue;
    if (!best || *t < best->distance) best = Hit{c, *t};
  }
  return best;
}

}  // namespace MyGame::Hub
