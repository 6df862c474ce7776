/*
 * Ties four camera component types to the names that scenes and templates use for them, so it has
 * to run before content with those names is loaded.
 */
#include "game/hub/camera/CameraComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/hub/camera/CameraController.h"
#include "game/hub/camera/CameraDragRelay.h"
#include "game/hub/camera/CameraFocusArea.h"
#include "game/hub/camera/ClickableCollider.h"

namespace MyGame::Hub {

void RegisterCameraComponents() {
  engine::ComponentRegistry::Register<CameraController>("CameraController");
  engine::ComponentRegistry::Register<ClickableCollider>("ClickableCollider");
  engine::ComponentRegistry::Register<CameraDragRelay>("CameraDragRelay");
  engine::ComponentRegistry::Register<FENK::Hub::CameraFocusArea>("CameraFocusArea");
}

}  // namespace MyGame::Hub
