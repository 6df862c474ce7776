#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/root/VARNBehaviour.h"
#include "game/hub/hud/PanelElements.h"

namespace FENK::Hub {

// The top panel with the currency counters. Blocking hides its elements and makes it inert,
// except while a window is open: then the panel stays as it is (the windows show the balance
// above their dimming) and only the wish is recorded.
class TopPanelBehaviour : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "TopPanelBehaviour"; }
  static constexpr int DEFAULT_ORDER_CANVAS = 8;

  engine::Ref<engine::Canvas> _canvas;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  std::vector<engine::Ref<engine::RectTransform>> _items;
  std::vector<engine::Ref<engine::Animator>> _elements;

  template <class V>
  void Fields(V& v) {
    v("_canvas", _canvas);
    v("_canvasGroup", _canvasGroup);
    v("_items", _items);
    v("_elements", _elements);
  }

  bool Blocked = false;

  void Block();
  void Unblock();
  void SetOrder(int order);
  // Widens the items by 1 / ratio on screens less tall than 16:9 (the panel is scaled by it).
  void TryAdaptation(float ratio);
  bool IsElementHidden(const engine::Animator* element) const {
    return _elementsState.IsHidden(element);
  }

 protected:
  void Start() override;

 private:
  PanelElements _elementsState;
};

}  // namespace FENK::Hub
