#pragma once
#include <glm/glm.hpp>

#include "engine/anim/Tween.h"
#include "engine/render/Color.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;
class Slider;
class RectTransform;

// Tweens of UI properties; each targets its component, so it stops when that goes away.
class UiTweens {
 public:
  static Tween Fade(CanvasGroup* group, float alpha, float duration);
  static Tween ColorTo(Graphic* graphic, Color color, float duration);
  static Tween Fill(Image* image, float amount, float duration);
  // Sets the value through the slider, so its listeners hear every step.
  static Tween Value(Slider* slider, float value, float duration);
  static Tween AnchoredPosition(RectTransform* rect, glm::vec2 position, float duration);
};

}  // namespace engine
