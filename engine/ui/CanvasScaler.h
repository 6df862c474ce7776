#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/ui/UiFields.h"

namespace engine {

// How big a screen-space canvas's units are on screen. ScaleWithScreenSize matches the
// reference resolution: `matchWidthOrHeight` 0 fits the width, 1 the height, between blends
// them logarithmically (so a screen twice as tall and half as wide scales by 1 at 0.5).
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  glm::vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;  // ConstantPixelSize

  template <class V>
  void Fields(V& v) {
    v("uiScaleMode", uiScaleMode);
    v("referenceResolution", referenceResolution);
    v("matchWidthOrHeight", matchWidthOrHeight);
    v("scaleFactor", scaleFactor);
  }
  std::string TypeName() const override { return "CanvasScaler"; }

  // Screen pixels per canvas unit on a screen of `screen` pixels.
  float ScaleFor(glm::vec2 screen) const;
};

}  // namespace engine
