/*
 * Turns a click on a building into a camera flight plus its upgrade window, and zooms back when
 * that window closes. The id gates this: an area without one neither registers nor focuses. It
 * reaches the controller in Start if the scene supplied the id, or through SetObjectId otherwise.
 * Clicks, focus and revert all go through the controller's shared Instance, which is tested for
 * null at each use.
 */
#include "game/hub/camera/CameraFocusArea.h"

#include "engine/core/Node.h"
#include "framework/core/root/Varn.h"
#include "game/Game.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/hub/camera/CameraController.h"
#include "game/hub/camera/ClickableCollider.h"

namespace FENK::Hub {
using MyGame::Hub::CameraController;

void CameraFocusArea::Start() {
  if (!clickZone) clickZone = GetNode()->GetComponent<MyGame::Hub::ClickableCollider>();
  if (auto* zone = clickZone.Get()) {
    zone->OnClick.Add(this, &CameraFocusArea::OnClick);
    // Lets OnDestroy skip the removal when no zone was found to subscribe to.
    _subscribed = true;
  }
  if (!incomeObjectId.empty()) Register();
}

void CameraFocusArea::OnDestroy() {
  if (_subscribed)
    if (auto* zone = clickZone.Get()) zone->OnClick.Remove(this, &CameraFocusArea::OnClick);
  if (CameraController::Instance != nullptr && !incomeObjectId.empty())
    CameraController::Instance->UnregisterFocusArea(this);
}

void CameraFocusArea::Register() {
  if (CameraController::Instance != nullptr) CameraController::Instance->RegisterFocusArea(this);
}

void CameraFocusArea::SetObjectId(const std::string& objectId) {
  if (!incomeObjectId.empty()) {
    VARN::Varn::LogWarning("Setting up ID of an object " + GetNode()->Name() +
                           " that already has an ID!");
    return;
  }
  incomeObjectId = objectId;
  Register();
}

void CameraFocusArea::OnClick() {
  if (incomeObjectId.empty()) return;
  // Focus comes first so that the view is already saved when a window that fails to open makes the
  // code below revert it.
  ApplyFocus();
  // Until the upgrade window can be shown the view must not stay locked on the building.
  bool shown = Game::IncomeObjects != nullptr &&
               Game::IncomeObjects->ShowIncomeObjectWindow(
                   incomeObjectId, [ref = engine::Ref<CameraFocusArea>(this)] {
                     // The window may close after this area is gone, so the callback holds a Ref
                     // and checks it before reverting.
                     if (auto* area = ref.Get()) area->RevertFocus();
                   });
  if (!shown) RevertFocus();
}

void CameraFocusArea::ApplyFocus() {
  if (incomeObjectId.empty() || CameraController::Instance == nullptr) return;
  engine::Node* point = focusPoint ? focusPoint.Get() : GetNode();
  CameraController::Instance->ApplyFocus(point->WorldPosition(), zoomRatio);
}

void CameraFocusArea::RevertFocus() {
  if (CameraController::Instance != nullptr) CameraController::Instance->RevertFocus();
}

}  // namespace FENK::Hub
