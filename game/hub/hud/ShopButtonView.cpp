/*
 * Forwards clicks on the shop button to the scene's purchase controller, or logs a warning when
 * there is none.
 */
#include "game/hub/hud/ShopButtonView.h"

#include "framework/core/root/Varn.h"
#include "game/Game.h"
#include "game/purchase/PurchaseController.h"

namespace FENK::Hub {

void ShopButtonView::Start() {
  if (auto* button = _button.Get()) {
    button->onClick.AddListener(this, &ShopButtonView::OnClick);
    _hooked = true;
  }
}

void ShopButtonView::OnDestroy() {
  // The button can be gone before this view, and _hooked limits the removal to a listener Start
  // really added.
  if (auto* button = _button.Get(); button != nullptr && _hooked)
    button->onClick.RemoveListener(this, &ShopButtonView::OnClick);
  _hooked = false;
}

void ShopButtonView::OnClick() {
  if (Game::Purchase == nullptr) {
    VARN::Varn::LogWarning("Shop button: no purchase controller in this scene");
    return;
  }
  Game::Purchase->ShowShopWindow();
}

}  // namespace FENK::Hub
