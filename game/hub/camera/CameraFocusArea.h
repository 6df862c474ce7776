#pragma once
#include <string>

#include "engine/assets/Template.h"
#include "engine/core/Object.h"
#include "framework/core/root/VARNBehaviour.h"
#include "game/hub/stations/ICameraFocusArea.h"

namespace engine {
class Node;
}  // namespace engine

namespace MyGame::Hub {
class ClickableCollider;
}  // namespace MyGame::Hub

namespace FENK::Hub {

// A built building's tap target: a tap on its click zone flies the camera to `focusPoint`,
// zooms to `zoomRatio` and opens the building's upgrade window; closing the window zooms back.
// The id comes from the scene or from the building's node once it is built.
class CameraFocusArea : public VARN::VARNBehaviour, public ICameraFocusArea {
 public:
  std::string TypeName() const override { return "CameraFocusArea"; }

  engine::Ref<MyGame::Hub::ClickableCollider> clickZone;  // the one beside it when empty
  engine::Ref<engine::Node> focusPoint;                   // the area's own node when empty
  float zoomRatio = 0.2f;                                 // 0 the close size, 1 the farthest
  std::string incomeObjectId;

  template <class V>
  void Fields(V& v) {
    v("clickZone", clickZone);
    v("focusPoint", focusPoint);
    v("zoomRatio", zoomRatio);
    v("incomeObjectId", incomeObjectId);
  }

  const std::string& IncomeObjectId() const { return incomeObjectId; }
  // Gives the area its id once; a second id is refused with a warning.
  void SetObjectId(const std::string& objectId) override;
  void OnClick();
  void ApplyFocus();
  void RevertFocus();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Register();
  bool _subscribed = false;
};

}  // namespace FENK::Hub
