/*
 * Turns a safe area in pixels into anchors, which are fractions of the screen. Awake fits once;
 * Update then compares area and screen with the last applied values and refits only on a change.
 */
#include "framework/windows/components/SafeArea.h"

#include "engine/core/Node.h"
#include "engine/platform/Application.h"

namespace VARN {

engine::RectTransform* SafeArea::Target() const {
  if (auto* rect = safeAreaTransform.Get()) return rect;
  return GetNode()->GetComponent<engine::RectTransform>();
}

glm::vec4 SafeArea::Current(glm::vec2& screen) {
  screen = glm::vec2(engine::Application::ScreenSize());
  if (enabled) return ApplySafeAreaEditor(screen);
  return engine::Application::SafeArea();
}

void SafeArea::Awake() {
  glm::vec2 screen;
  lastSafeArea = Current(screen);
  Apply(lastSafeArea, screen);
}

void SafeArea::Update(const engine::FrameTime&) {
  glm::vec2 screen;
  glm::vec4 area = Current(screen);
  if (area == _applied && screen == _appliedScreen) return;
  lastSafeArea = area;
  Apply(area, screen);
}

glm::vec4 SafeArea::ApplySafeAreaEditor(glm::vec2 screen) {
  if (!enabled) return {0, 0, screen.x, screen.y};
  // With the default insets a 1080 x 1920 screen gives (0, 102, 1080, 1686). Insets larger than
  // the screen give a size of 0, not a negative one.
  return {left, bottom, std::max(0.0f, screen.x - (left + right)),
          std::max(0.0f, screen.y - (bottom + top))};
}

void SafeArea::Apply(glm::vec4 area, glm::vec2 screen) {
  _applied = area;
  _appliedScreen = screen;
  engine::RectTransform* rect = Target();
  if (rect == nullptr || screen.x <= 0 || screen.y <= 0) return;
  // An area of (0, 100, 1000, 1800) on a 1000 x 2000 screen gives anchors (0, 0.05) and (1, 0.95).
  rect->anchorMin = {area.x / screen.x, area.y / screen.y};
  rect->anchorMax = {(area.x + area.z) / screen.x, (area.y + area.w) / screen.y};
}

}  // namespace VARN
