#pragma once
#include <glm/glm.hpp>

#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/root/VARNBehaviour.h"

namespace VARN {

// Fits a rectangle to the screen's safe area (clear of notches and rounded corners) and
// fits it again whenever the safe area or the screen changes (a turn of the device). On a
// desktop the window is the safe area unless the program was started with --safe-area.
// `enabled` tries a layout against the insets given here instead (top, bottom, left, right
// in pixels).
class SafeArea : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "SafeArea"; }

  engine::Ref<engine::Canvas> canvas;
  engine::Ref<engine::RectTransform> safeAreaTransform;  // this node's rectangle when empty
  bool enabled = false;
  float top = 132;
  float bottom = 102;
  float left = 0;
  float right = 0;

  template <class V>
  void Fields(V& v) {
    v("canvas", canvas);
    v("safeAreaTransform", safeAreaTransform);
    v("enabled", enabled);
    v("top", top);
    v("bottom", bottom);
    v("left", left);
    v("right", right);
  }

  // The safe area seen last by any instance (x, y from the bottom-left, width, height).
  static inline glm::vec4 lastSafeArea{0.0f};

  // Fits the rectangle to `area` on a screen (the canvas's pixel rectangle) of `screen`.
  void Apply(glm::vec4 area, glm::vec2 screen);
  // The simulated area from the insets (or the whole screen when not `enabled`).
  glm::vec4 ApplySafeAreaEditor(glm::vec2 screen);

 protected:
  void Awake() override;
  void Update(const engine::FrameTime& time) override;

 private:
  glm::vec4 Current(glm::vec2& screen);
  engine::RectTransform* Target() const;
  // What this instance last fitted to. Each keeps its own: with one shared value only the
  // first instance to notice a change would refit.
  glm::vec4 _applied{-1.0f};
  glm::vec2 _appliedScreen{-1.0f};
};

}  // namespace VARN
