/*
 * Ties a PurchaseAnchor to a button made from a template: state flows from the anchor to the
 * button, presses flow back. Start finds both ends and subscribes to them; from then on each state
 * change runs Refresh, which pushes the anchor's offer and price into the button, and each press
 * is handed to the anchor. Both ends are looked up again at every use, since either can be gone by
 * then.
 */
#include "game/hub/hud/PurchaseButtonView.h"

#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "game/hub/hud/PurchaseNodeButton.h"
#include "game/hub/stations/PurchaseAnchor.h"

namespace FENK::Hub::UI {

PurchaseButtonView::~PurchaseButtonView() { Unsubscribe(); }

void PurchaseButtonView::OnDestroy() { Unsubscribe(); }

void PurchaseButtonView::Unsubscribe() {
  // OnDestroy and the destructor both come here, so the flag turns the second call into a no-op.
  if (!_subscribed) return;
  _subscribed = false;
  if (auto* anchor = _anchor.Get())
    anchor->OnPurchaseStateChanged.Remove(this, &PurchaseButtonView::Refresh);
  if (auto* button = _button.Get())
    button->OnPurchaseCommand.Remove(this, &PurchaseButtonView::OnButtonPressed);
}

void PurchaseButtonView::Start() {
  auto* anchor = GetNode()->GetComponent<PurchaseAnchor>();
  if (anchor == nullptr) {
    engine::Log::Error("PurchaseButtonView on \"" + GetNode()->Name() +
                       "\": no PurchaseAnchor beside it; the building cannot be bought");
    return;
  }
  std::string error;
  engine::Node* node = engine::Template::Instantiate(buttonTemplate, GetNode(), &error);
  auto* button = node ? node->GetComponent<PurchaseNodeButton>() : nullptr;
  if (button == nullptr) {
    engine::Log::Error("PurchaseButtonView on \"" + GetNode()->Name() + "\": " +
                       (error.empty() ? buttonTemplate + " has no PurchaseNodeButton" : error));
    return;
  }
  // Stored only once both ends exist, so a Start that gave up leaves nothing to refresh or
  // unsubscribe.
  _anchor = anchor;
  _button = button;
  anchor->OnPurchaseStateChanged.Add(this, &PurchaseButtonView::Refresh);
  button->OnPurchaseCommand.Add(this, &PurchaseButtonView::OnButtonPressed);
  _subscribed = true;
  // The building may have offered the purchase before this view woke.
  Refresh();
}

void PurchaseButtonView::Refresh() {
  auto* anchor = _anchor.Get();
  auto* button = _button.Get();
  if (anchor == nullptr || button == nullptr) return;
  if (!anchor->IsPurchaseEnabled()) {
    button->DisablePurchase();
    return;
  }
  // The button keeps the price it was allowed with, so a new price goes through a disable.
  if (button->IsPurchaseAllowed() && button->Price() != anchor->Price()) button->DisablePurchase();
  // At an unchanged price this does nothing, so repeated state changes do not replay the pop-in.
  button->EnablePurchase(anchor->Price());
}

void PurchaseButtonView::OnButtonPressed() {
  if (auto* anchor = _anchor.Get()) anchor->Press();
}

}  // namespace FENK::Hub::UI
