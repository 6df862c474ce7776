#include "game/hub/camera/CameraDragRelay.h"

#include "game/hub/camera/CameraController.h"

namespace MyGame::Hub {

// A scene torn down with its engine skips OnDisable, so the count is also given back here.
CameraDragRelay::~CameraDragRelay() { OnDisable(); }

void CameraDragRelay::OnEnable() {
  if (_counted) return;
  _counted = true;
  CameraController::RelayEnabled(true);
}

void CameraDragRelay::OnDisable() {
  if (!_counted) return;
  _counted = false;
  CameraController::RelayEnabled(false);
}

void CameraDragRelay::OnPointerDown(engine::PointerEventData& data) {
  if (auto* camera = CameraController::Instance) camera->OnPointerDown(data.pointerId, tapsWorld);
}

void CameraDragRelay::OnPointerUp(engine::PointerEventData& data) {
  if (auto* camera = CameraController::Instance) camera->OnPointerUp(data.pointerId, data.position);
}

void CameraDragRelay::OnScroll(engine::PointerEventData& data) {
  if (auto* camera = CameraController::Instance)
    camera->OnScroll(data.position, data.scrollDelta.y);
}

}  // namespace MyGame::Hub
