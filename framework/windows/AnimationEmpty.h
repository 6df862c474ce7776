#pragma once
#include "engine/core/Object.h"
#include "engine/ui/CanvasScaler.h"
#include "framework/windows/IWindowAnimation.h"

namespace VARN {

// No motion: shows at the start scale and reports both ends at once. Also fits the animated
// part to screens whose aspect differs from the main canvas's reference resolution.
class AnimationEmpty : public IWindowAnimation {
 public:
  AnimationEmpty();

  glm::vec3 StartLocalScale() const override { return _startLocalScale; }
  void Initialize(engine::Node* object, WindowResolutionAdaptationType type) override;
  void Show(std::function<void()> onShow) override;
  void Hide(std::function<void()> onHide) override;

  // The start scale fitted to `screen` (pixels) against `scaler` (null: a 9:16 reference).
  static glm::vec3 AdaptedScale(glm::vec3 scale, WindowResolutionAdaptationType type,
                                const engine::CanvasScaler* scaler, glm::vec2 screen);
  // `scale`, made smaller where needed so that a panel of `size` canvas units placed `offset`
  // units from the centre of an area of `area` pixels fits inside it with `margin` units to
  // spare on every side, on a canvas of `pixelsPerUnit`.
  static glm::vec3 FittedToArea(glm::vec3 scale, glm::vec2 size, glm::vec2 offset, glm::vec2 area,
                                float pixelsPerUnit, float margin);
  // Canvas units kept free between a fitted panel and the edge of the safe area.
  static constexpr float FIT_MARGIN = 24.0f;

 protected:
  virtual void DoAnim(glm::vec2 target, float time1, float time2) {}

  glm::vec3 _startLocalScale{1.0f};
  engine::Ref<engine::Node> _object;
  engine::Ref<engine::CanvasScaler> _canvasScaler;
  WindowResolutionAdaptationType _type = WindowResolutionAdaptationType::Disabled;
};

}  // namespace VARN
