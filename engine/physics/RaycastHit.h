#pragma once
#include <glm/glm.hpp>

namespace engine {

class Collider;

struct RaycastHit {
  Collider* collider = nullptr;
  glm::vec3 point{0.0f};
  float distance = 0;  // from the ray's origin, in world units
};

}  // namespace engine
