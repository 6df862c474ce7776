/*
 * Projects the node's world position through the main camera and writes it to the target in canvas
 * units.
 */
#include "game/hub/hud/WorldAnchor.h"

#include "engine/core/Node.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiSystem.h"

namespace FENK::Hub::UI {

void WorldAnchor::Place() {
  engine::RectTransform* rect = target.Get();
  engine::Camera* camera = engine::Camera::Main();
  if (rect == nullptr || camera == nullptr) return;
  // The camera's pixel size stands in when no UI system is running.
  glm::vec2 screen = glm::vec2(camera->PixelSize());
  if (auto* ui = engine::UiSystem::Current()) screen = ui->ScreenSize();
  float scale = 1;
  if (auto* scaler = GetNode()->GetComponent<engine::CanvasScaler>())
    scale = scaler->ScaleFor(screen);
  glm::vec3 seen = camera->WorldToScreen(GetNode()->WorldPosition() + worldOffset);
  // Canvas units from the bottom-left corner, where the target is anchored.
  rect->anchorMin = rect->anchorMax = glm::vec2(0.0f);
  // Screen y grows downwards and canvas y upwards, hence the flip: on a screen 1080 high at scale
  // 2, a point seen at (400, 280) lands at (200, 400).
  glm::vec2 position(seen.x / scale, (screen.y - seen.y) / scale);
  if (rect->anchoredPosition != position) rect->anchoredPosition = position;
}

}  // namespace FENK::Hub::UI
