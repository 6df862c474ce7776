/*
 * Connects the panel's two buttons to the transport and income controllers, and switches the panel
 * between blocked and unblocked. Blocking works on two levels: the canvas group's interactable
 * flag changes at once, while the element state is asked to animate. Buttons, canvas group and
 * indicator animators are tested before use, so a scene may leave them out.
 */
#include "game/hub/hud/BottomPanelBehaviour.h"

#include "game/Game.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/transport/TransportController.h"
#include "game/hub/hud/HudWindows.h"

namespace FENK::Hub {
namespace {
void SetMark(engine::Animator* animator, bool needsMark) {
  if (animator != nullptr && animator->HasParameter("NeedsMark"))
    animator->SetBool("NeedsMark", needsMark);
}
}  // namespace

void BottomPanelBehaviour::Start() {
  _elementsState.Start(_elements);
  if (auto* button = _transportButton.Get()) {
    // Clearing first leaves the handler added below as the button's one listener from code;
    // listeners added before Start are lost.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &BottomPanelBehaviour::OnTransportClicked);
  }
  if (auto* button = _objectsButton.Get()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &BottomPanelBehaviour::OnObjectsClicked);
  }
}

void BottomPanelBehaviour::OnTransportClicked() {
  if (Game::Transport != nullptr) Game::Transport->ShowTransportWindow();
}

void BottomPanelBehaviour::OnObjectsClicked() {
  if (Game::IncomeObjects != nullptr) Game::IncomeObjects->ShowIncomeObjectsWindow();
}

void BottomPanelBehaviour::Block() {
  Blocked = true;
  if (auto* group = _canvasGroup.Get()) group->interactable = false;
  // The lambda reads Blocked when it is called, so it reports the latest Block or Unblock, not the
  // state at the time of this call.
  _elementsState.Animate(true, [this] { return Blocked; });
}

void BottomPanelBehaviour::Unblock() {
  Blocked = false;
  if (auto* group = _canvasGroup.Get()) group->interactable = true;
  _elementsState.Animate(false, [this] { return Blocked; });
}

void BottomPanelBehaviour::CheckMarkTransportButton(bool needsMark) {
  SetMark(_transportIndicatorAnimator.Get(), needsMark);
}

void BottomPanelBehaviour::CheckMarkObjectsButton(bool needsMark) {
  SetMark(_objectsIndicatorAnimator.Get(), needsMark);
}

}  // namespace FENK::Hub
