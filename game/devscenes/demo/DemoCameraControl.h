#pragma once
// Pans the camera with one finger (the mouse on desktop) and zooms with a two-finger pinch or
// the wheel, keeping the point under the fingers in place as a map should.
#include "engine/core/Component.h"

namespace engine {
class Camera;
}  // namespace engine

namespace FENK {

class DemoCameraControl : public engine::Component {
 public:
  std::string TypeName() const override { return "DemoCameraControl"; }
  float minSize = 5.0f;
  float maxSize = 24.0f;
  float wheelStep = 1.12f;  // size factor per wheel step

 protected:
  void Update(const engine::FrameTime& time) override;
};

}  // namespace FENK
