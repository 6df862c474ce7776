/*
 * Keeps one build offer, a flag and a price, and passes a press on as a purchase command only
 * while the offer stands.
 */
#include "game/hub/stations/PurchaseAnchor.h"

namespace FENK::Hub {

void PurchaseAnchor::EnablePurchase(const engine::BigInteger& price) {
  _enabled = true;
  _price = price;
  OnPurchaseStateChanged.Invoke();
}

void PurchaseAnchor::DisablePurchase() {
  // Withdrawing an offer that is not standing raises no event; the last price stays readable
  // through Price().
  if (!_enabled) return;
  _enabled = false;
  OnPurchaseStateChanged.Invoke();
}

void PurchaseAnchor::Press() {
  if (_enabled) OnPurchaseCommand.Invoke();
}

}  // namespace FENK::Hub
