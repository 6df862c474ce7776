#pragma once
#include <glm/glm.hpp>

#include "engine/assets/Template.h"
#include "engine/render/RenderFields.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/root/VARNBehaviour.h"

namespace FENK::Hub::UI {

// Keeps an interface element over a point of the map. It sits on the root of a screen canvas
// that hangs under a map object: each frame `target` is placed where the main camera sees the
// node's position (plus `worldOffset`), so buttons and labels on the map keep a size a finger
// and an eye can use at every zoom, and draw over the world.
class WorldAnchor : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "WorldAnchor"; }
  // After the camera has moved for the frame.
  int ExecutionOrder() const override { return 50; }

  engine::Ref<engine::RectTransform> target;
  glm::vec3 worldOffset{0.0f};

  template <class V>
  void Fields(V& v) {
    v("target", target);
    v("worldOffset", worldOffset);
  }

  // Places the target now (it is also done every frame).
  void Place();

 protected:
  void Start() override { Place(); }
  void LateUpdate(const engine::FrameTime&) override { Place(); }
};

}  // namespace FENK::Hub::UI
