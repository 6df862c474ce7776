/*
 * Switches the build button between hidden and offered, with _isPurchaseAllowed deciding both
 * whether a new offer is taken and whether a click counts. A click that passes is raised as
 * OnPurchaseCommand for the owner to act on.
 */
#include "game/hub/hud/PurchaseNodeButton.h"

#include "engine/anim/Ease.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Node.h"
#include "framework/core/root/Varn.h"
#include "game/economy/BigIntegerExtension.h"

namespace FENK::Hub::UI {

void PurchaseNodeButton::Start() {
  // The owner may have offered the purchase before Start runs; hiding unconditionally would undo
  // that offer.
  if (!_isPurchaseAllowed) DisablePurchase();
}

void PurchaseNodeButton::OnDestroy() { OnPurchaseCommand.Clear(); }

void PurchaseNodeButton::DisablePurchase() {
  if (engine::Node* core = visualCore.Get()) {
    engine::Tweens::Kill(core);
    core->SetActive(false);
  }
  _isPurchaseAllowed = false;
}

void PurchaseNodeButton::EnablePurchase(const engine::BigInteger& price) {
  if (_isPurchaseAllowed) return;
  VARN::Varn::Log("Allow purchase");
  _isPurchaseAllowed = true;
  _price = price;
  if (engine::Node* core = visualCore.Get()) {
    core->SetActive(true);
    // A plot that opens up pops its button in, so the player notices it.
    core->localScale = glm::vec3(0.6f);
    engine::Tweens::Scale(core, glm::vec3(1.0f), 0.3f).SetEase(engine::Ease::OutBack);
  }
  if (auto* label = unlockText.Get()) label->text = BigIntegerExtension::ToFormatString(price);
  if (auto* switcher = buttonSwitcher.Get()) switcher->Initialize(price.ToString());
  if (auto* button = purchaseButton.Get()) {
    // DisablePurchase leaves the listener in place, so without clearing, a second offer would make
    // one click raise the command twice.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &PurchaseNodeButton::OnClicked);
  }
}

void PurchaseNodeButton::OnClicked() {
  if (_isPurchaseAllowed) OnPurchaseCommand.Invoke();
}

}  // namespace FENK::Hub::UI
