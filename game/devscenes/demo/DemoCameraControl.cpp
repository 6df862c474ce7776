/*
 * Pans and zooms by finding which ground points two screen positions or two zoom sizes hit, then
 * moving the camera by the difference. A pinch comes first and ends the update; otherwise one
 * finger pans, and the wheel may zoom in the same frame.
 */
#include "game/devscenes/demo/DemoCameraControl.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace FENK {
using namespace engine;
namespace {
// Moves the camera so the ground point under `screen` stays under it after a zoom.
void ZoomAbout(Camera& camera, glm::vec2 screen, float newSize) {
  auto before = camera.ScreenToWorldOnPlane(screen, 0);
  camera.orthographicSize = newSize;
  auto after = camera.ScreenToWorldOnPlane(screen, 0);
  if (before && after) camera.GetNode()->localPosition += *before - *after;
}
}  // namespace

void DemoCameraControl::Update(const FrameTime&) {
  auto* camera = GetNode()->GetComponent<Camera>();
  if (camera == nullptr) return;
  if (auto pinch = Input::GetPinch()) {
    float size = std::clamp(camera->orthographicSize / pinch->Scale(), minSize, maxSize);
    ZoomAbout(*camera, pinch->center, size);
    // Measured after the zoom, so the drag of the pinch centre is converted at the new size.
    auto from = camera->ScreenToWorldOnPlane(pinch->previousCenter, 0);
    auto to = camera->ScreenToWorldOnPlane(pinch->center, 0);
    if (from && to) GetNode()->localPosition += *from - *to;
    return;
  }
  if (Input::TouchCount() == 1) {
    Touch t = Input::GetTouch(0);
    if (t.phase == TouchPhase::Moved) {
      auto from = camera->ScreenToWorldOnPlane(t.position - t.deltaPosition, 0);
      auto to = camera->ScreenToWorldOnPlane(t.position, 0);
      if (from && to) GetNode()->localPosition += *from - *to;
    }
  }
  float wheel = Input::MouseWheel();
  if (wheel != 0) {
    // A wheel value of 1 gives 1.12^-1, about 0.893, so a size of 10 becomes about 8.93 and the
    // view zooms in.
    float size =
        std::clamp(camera->orthographicSize * std::pow(wheelStep, -wheel), minSize, maxSize);
    ZoomAbout(*camera, Input::PointerPosition(), size);
  }
}

}  // namespace FENK
