#pragma once
// Drives round a closed path of ground points at a steady speed, turning to face its way.
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"

namespace FENK {

class DemoTruck : public engine::Component {
 public:
  std::string TypeName() const override { return "DemoTruck"; }
  std::vector<glm::vec3> path;
  float speed = 3.0f;     // world units per second
  float distance = 0.0f;  // along the path, where it starts

 protected:
  void Update(const engine::FrameTime& time) override;
};

}  // namespace FENK
