#pragma once
#include "engine/assets/Template.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/root/VARNBehaviour.h"
#include "game/hub/hud/BottomPanelBehaviour.h"
#include "game/hub/hud/TopPanelBehaviour.h"

namespace FENK::Hub {

// The hub's heads-up display as a whole: the camera's drag surface under the top and bottom
// panels. On screens less tall than 16:9 both panels shrink by the screen's ratio to 16:9 and
// widen by its inverse, so they keep the full width and leave the map its share of the height.
class InterfaceBehaviour : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "InterfaceBehaviour"; }

  engine::Ref<engine::Node> _cameraDrag;
  engine::Ref<TopPanelBehaviour> _topPanelBehaviour;
  engine::Ref<engine::RectTransform> _topPanel;
  engine::Ref<BottomPanelBehaviour> _bottomPanelBehaviour;
  engine::Ref<engine::RectTransform> _bottomPanel;

  template <class V>
  void Fields(V& v) {
    v("_cameraDrag", _cameraDrag);
    v("_topPanelBehaviour", _topPanelBehaviour);
    v("_topPanel", _topPanel);
    v("_bottomPanelBehaviour", _bottomPanelBehaviour);
    v("_bottomPanel", _bottomPanel);
  }

  void Block();
  void Unblock();

 protected:
  void Start() override;
};

}  // namespace FENK::Hub
