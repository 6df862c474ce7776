#pragma once
#include "engine/assets/Template.h"
#include "engine/core/Event.h"
#include "engine/math/BigInteger.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/root/VARNBehaviour.h"
#include "game/hub/hud/CurrencyButtonSwitcher.h"

namespace FENK::Hub::UI {

// The build button over an unbuilt building: hidden until the building's node allows the
// purchase with its price, then it shows the price in the look of whether the player can pay,
// and a press raises OnPurchaseCommand.
class PurchaseNodeButton : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "PurchaseNodeButton"; }

  engine::Ref<FENK::CurrencyButtonSwitcher> buttonSwitcher;
  engine::Ref<engine::Button> purchaseButton;
  engine::Ref<engine::Text> unlockText;
  engine::Ref<engine::Node> visualCore;

  template <class V>
  void Fields(V& v) {
    v("buttonSwitcher", buttonSwitcher);
    v("purchaseButton", purchaseButton);
    v("unlockText", unlockText);
    v("visualCore", visualCore);
  }

  engine::Event<> OnPurchaseCommand;

  // Shows the button with `price` (fixed point); nothing while it is already allowed, so a new
  // price needs a DisablePurchase first.
  void EnablePurchase(const engine::BigInteger& price);
  void DisablePurchase();
  bool IsPurchaseAllowed() const { return _isPurchaseAllowed; }
  // The price the button was last allowed with.
  const engine::BigInteger& Price() const { return _price; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnClicked();
  bool _isPurchaseAllowed = false;
  engine::BigInteger _price;
};

}  // namespace FENK::Hub::UI
