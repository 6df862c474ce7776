/*
 * Hides or shows the panel's elements on request, with Blocked holding the latest wish.
 */
#include "game/hub/hud/TopPanelBehaviour.h"

#include "game/hub/hud/HudWindows.h"

namespace FENK::Hub {

void TopPanelBehaviour::Start() { _elementsState.Start(_elements); }

void TopPanelBehaviour::Block() {
  Blocked = true;
  if (HudWindows::HasActiveWindows()) return;
  if (auto* group = _canvasGroup.Get()) group->interactable = false;
  // The callback reads Blocked when it is called, so it sees an Unblock that came after this
  // request.
  _elementsState.Animate(true, [this] { return Blocked; });
}

void TopPanelBehaviour::Unblock() {
  Blocked = false;
  if (auto* group = _canvasGroup.Get()) group->interactable = true;
  _elementsState.Animate(false, [this] { return Blocked; });
}

void TopPanelBehaviour::SetOrder(int order) {
  if (auto* canvas = _canvas.Get()) canvas->sortingOrder = order;
}

void TopPanelBehaviour::TryAdaptation(float ratio) {
  if (ratio <= 0) return;
  // Widths are divided in place, so calls compound: at ratio 0.75 a width of 300 becomes 400, and
  // a second call makes it about 533.
  for (const auto& item : _items)
    if (auto* rect = item.Get()) rect->sizeDelta.x /= ratio;
}

}  // namespace FENK::Hub
