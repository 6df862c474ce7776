#pragma once
#include "engine/ui/PointerEvents.h"
#include "framework/core/root/VARNBehaviour.h"

namespace MyGame::Hub {

// Hands the presses of a UI element to the camera: on the interface's full-screen drag
// surface (under every panel) they pan, zoom and tap the map; on a control that stands on the
// map (a purchase button) they pan it too, and a drag started there never clicks the control,
// but a tap on it never reaches the building behind it.
class CameraDragRelay : public VARN::VARNBehaviour,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler,
                        public engine::IBeginDragHandler,
                        public engine::IDragHandler,
                        public engine::IScrollHandler {
 public:
  std::string TypeName() const override { return "CameraDragRelay"; }
  ~CameraDragRelay() override;

  bool tapsWorld = true;

  template <class V>
  void Fields(V& v) {
    v("tapsWorld", tapsWorld);
  }

  void OnPointerDown(engine::PointerEventData& data) override;
  void OnPointerUp(engine::PointerEventData& data) override;
  // Taking the drag is what keeps the UI from clicking a control the player dragged from.
  void OnBeginDrag(engine::PointerEventData&) override {}
  void OnDrag(engine::PointerEventData&) override {}
  void OnScroll(engine::PointerEventData& data) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _counted = false;
};

}  // namespace MyGame::Hub
