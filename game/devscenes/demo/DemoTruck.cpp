/*
 * Adds up the distance travelled each frame, wraps it by the loop's length and walks the segments
 * to place and turn the node.
 */
#include "game/devscenes/demo/DemoTruck.h"

#include <cmath>

#include "engine/core/Node.h"

namespace FENK {
using namespace engine;

void DemoTruck::Update(const FrameTime& time) {
  if (path.size() < 2) return;
  distance += speed * time.deltaTime;
  float total = 0;
  for (size_t i = 0; i < path.size(); ++i)
    total += glm::length(path[(i + 1) % path.size()] - path[i]);
  if (total <= 0) return;
  float d = std::fmod(distance, total);
  for (size_t i = 0; i < path.size(); ++i) {
    glm::vec3 a = path[i], b = path[(i + 1) % path.size()];
    float len = glm::length(b - a);
    if (d <= len) {
      glm::vec3 dir = (b - a) / std::max(len, 1e-4f);
      GetNode()->localPosition = a + dir * d;
      float yaw = std::atan2(dir.x, dir.z);
      GetNode()->localRotation = glm::angleAxis(yaw, glm::vec3(0, 1, 0));
      return;
    }
    // Leaves the distance into the next segment: with legs of 25 and 13, a distance of 30 becomes
    // 5 on the second.
    d -= len;
  }
}

}  // namespace FENK
