#include "engine/ui/UiDrawContext.h"

#include <cmath>

namespace engine {

glm::vec2 UiDrawContext::Scale() const {
  return {glm::length(glm::vec2(toScreen[0])), glm::length(glm::vec2(toScreen[1]))};
}

float UiDrawContext::AngleDegrees() const {
  // The x axis of own units on screen; y is down there, so a positive angle turns clockwise.
  return glm::degrees(std::atan2(toScreen[0][1], toScreen[0][0]));
}

Rect UiDrawContext::ScreenRectOf(const Rect& local) const {
  glm::vec2 scale = Scale();
  glm::vec2 centre = ToScreen({local.x + local.w * 0.5f, local.y + local.h * 0.5f});
  glm::vec2 size = {local.w * scale.x, local.h * scale.y};
  // Mirrored elements (a negative scale) keep a positive size.
  size = glm::abs(size);
  return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

Rect UiDrawContext::ScreenRect() const { return ScreenRectOf(localRect); }

}  // namespace engine
