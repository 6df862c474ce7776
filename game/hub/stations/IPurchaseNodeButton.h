#pragma once
#include "engine/core/Event.h"
#include "engine/math/BigInteger.h"

namespace FENK::Hub {

// The build button of an unbuilt building as its node drives it: shown with the build price
// while the object is unlocked, hidden otherwise. The button raises OnPurchaseCommand when the
// player presses it.
class IPurchaseNodeButton {
 public:
  virtual ~IPurchaseNodeButton() = default;
  virtual void EnablePurchase(const engine::BigInteger& price) = 0;
  virtual void DisablePurchase() = 0;
  engine::Event<> OnPurchaseCommand;
};

}  // namespace FENK::Hub
