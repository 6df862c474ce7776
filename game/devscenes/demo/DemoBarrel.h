#pragma once
// A barrel thrown from one yard to another along an arc, again and again.
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace FENK {

class DemoBarrel : public engine::Component {
 public:
  std::string TypeName() const override { return "DemoBarrel"; }
  glm::vec3 from{0.0f}, to{0.0f};
  float duration = 2.0f;
  float arcHeight = 3.0f;
  float phase = 0.0f;  // 0..1 of the flight at the start

 protected:
  void Update(const engine::FrameTime& time) override;
};

}  // namespace FENK
