#pragma once
#include "engine/core/Event.h"
#include "framework/core/root/VARNBehaviour.h"

namespace MyGame::Hub {

// What a tap on a building's click zone does. It sits next to a clickable physics collider
// (a BoxCollider with `clickable` set): the camera turns a tap that was neither a drag nor a
// zoom into a ray through the map and clicks the zone of the nearest clickable collider hit.
class ClickableCollider : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "ClickableCollider"; }

  // Shared by every collider: false blocks taps, panning, new-press tracking and the
  // spring-back. Set true when the camera controller is created.
  static inline bool ControlsAllowed = true;

  engine::Event<> OnClick;

  // What a tap on it does: raises OnClick while controls are allowed.
  void OnPointerClick();

 protected:
  void OnDestroy() override { OnClick.Clear(); }
};

}  // namespace MyGame::Hub
