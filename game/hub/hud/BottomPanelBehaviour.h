/*
 * Holds the scene references, blocked state and mark switches of the hub's bottom panel. Start
 * hooks up the buttons and hands the element animators to a PanelElements helper, which then
 * serves both the block animation and the hidden-element query. Clicks stay private, since they
 * arrive through the buttons' own events.
 */
#pragma once
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/root/VARNBehaviour.h"
#include "game/hub/hud/PanelElements.h"

namespace FENK::Hub {

// The bottom panel: the buttons that open the transport window and the objects income window,
// each with an attention mark the scene can switch on.
class BottomPanelBehaviour : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "BottomPanelBehaviour"; }
  static constexpr const char* OBJECTS_INCOME_WINDOW = "ObjectsIncomeWindow";

  engine::Ref<engine::Button> _transportButton;
  engine::Ref<engine::Button> _objectsButton;
  engine::Ref<engine::Animator> _transportIndicatorAnimator;
  engine::Ref<engine::Animator> _objectsIndicatorAnimator;
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  std::vector<engine::Ref<engine::Animator>> _elements;

  template <class V>
  void Fields(V& v) {
    v("_transportButton", _transportButton);
    v("_objectsButton", _objectsButton);
    v("_transportIndicatorAnimator", _transportIndicatorAnimator);
    v("_objectsIndicatorAnimator", _objectsIndicatorAnimator);
    v("_canvasGroup", _canvasGroup);
    v("_elements", _elements);
  }

  // Change it through Block and Unblock: writing it directly leaves the canvas group as it was and
  // starts no animation.
  bool Blocked = false;

  void Block();
  void Unblock();
  // The caller decides whether a mark is needed; the panel just passes the value to the
  // indicator's animator.
  void CheckMarkTransportButton(bool needsMark);
  void CheckMarkObjectsButton(bool needsMark);
  bool IsElementHidden(const engine::Animator* element) const {
    return _elementsState.IsHidden(element);
  }

 protected:
  void Start() override;

 private:
  void OnTransportClicked();
  void OnObjectsClicked();
  PanelElements _elementsState;
};

}  // namespace FENK::Hub
