#pragma once
#include "engine/anim/Tween.h"
#include "framework/windows/AnimationEmpty.h"

namespace VARN {

// The pop: in, the window swells from nothing to 115 % and settles; out, it swells and
// shrinks to nothing. Runs on unscaled time, so windows open at their pace whatever the
// game's speed.
class AnimationScaleXY : public AnimationEmpty {
 public:
  static constexpr float ScaleTime1 = 0.15f;
  static constexpr float ScaleTime2 = 0.25f;
  static constexpr float ScaleAddition = 1.15f;

  ~AnimationScaleXY() override;
  void Show(std::function<void()> onShow) override;
  void Hide(std::function<void()> onHide) override;

 protected:
  void DoAnim(glm::vec2 target, float time1, float time2) override;

 private:
  std::function<void()> onComplete;
  engine::Tween _sequence;
};

}  // namespace VARN
