#pragma once
#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Rect.h"

namespace engine {

class Graphics;
class Shadow;
class Outline;

// What a graphic is told when it draws: the target, where its rectangle lands on screen and
// the effects and opacity that apply to it. Valid for the one Draw call.
struct UiDrawContext {
  Graphics& graphics;
  glm::mat3 toScreen{1.0f};  // own units to screen pixels
  Rect localRect;            // own rectangle, y up
  float alpha = 1;           // the UI groups' combined alpha
  const Shadow* shadow = nullptr;
  const Outline* outline = nullptr;

  glm::vec2 ToScreen(glm::vec2 local) const {
    glm::vec3 p = toScreen * glm::vec3(local, 1.0f);
    return {p.x, p.y};
  }
  // Screen pixels per own unit along x and y (the canvas scale times the node scales).
  glm::vec2 Scale() const;
  // Clockwise rotation on screen in degrees.
  float AngleDegrees() const;
  // The rectangle on screen before rotation (centred where the rotated one is).
  Rect ScreenRect() const;
  // A part of the own rectangle (own units, y up) on screen, ignoring rotation.
  Rect ScreenRectOf(const Rect& local) const;
};

}  // namespace engine
