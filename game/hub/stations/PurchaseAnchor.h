#pragma once
#include <string>

#include "engine/math/BigInteger.h"
#include "framework/core/root/VARNBehaviour.h"
#include "game/hub/stations/IPurchaseNodeButton.h"

namespace FENK::Hub {

// Where an unbuilt building's build button stands on the map, and what it offers. The heads-up
// display draws the button over it while IsPurchaseEnabled and calls Press when it is tapped.
class PurchaseAnchor : public VARN::VARNBehaviour, public IPurchaseNodeButton {
 public:
  std::string TypeName() const override { return "PurchaseAnchor"; }

  void EnablePurchase(const engine::BigInteger& price) override;
  void DisablePurchase() override;
  bool IsPurchaseEnabled() const { return _enabled; }
  const engine::BigInteger& Price() const { return _price; }
  // The player pressed the button: the building's node buys it.
  void Press();

  // Raised whenever the offer or its price changes.
  engine::Event<> OnPurchaseStateChanged;

 private:
  bool _enabled = false;
  engine::BigInteger _price;
};

}  // namespace FENK::Hub
