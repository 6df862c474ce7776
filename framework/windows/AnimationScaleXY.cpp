#include "framework/windows/AnimationScaleXY.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Node.h"

namespace VARN {

AnimationScaleXY::~AnimationScaleXY() { _sequence.Kill(); }

void AnimationScaleXY::Show(std::function<void()> onShow) {
  if (auto* object = _object.Get()) object->localScale = {0, 0, _startLocalScale.z};
  onComplete = std::move(onShow);
  DoAnim({_startLocalScale.x, _startLocalScale.y}, ScaleTime2, ScaleTime1);
}

void AnimationScaleXY::Hide(std::function<void()> onHide) {
  onComplete = std::move(onHide);
  DoAnim({0, 0}, ScaleTime1, ScaleTime2);
}

void AnimationScaleXY::DoAnim(glm::vec2 target, float time1, float time2) {
  engine::Node* object = _object.Get();
  _sequence.Kill();
  if (object == nullptr) {
    if (auto callback = std::move(onComplete)) callback();
    return;
  }
  // z keeps its start value: a zero depth scale would make the window's matrix singular for
  // anything that maps points back into it, and a flat interface cannot show it anyway.
  _sequence = engine::Tweens::Sequence();
  _sequence.Append(engine::Tweens::Scale(object, _startLocalScale * ScaleAddition, time1))
      .Append(engine::Tweens::Scale(object, {target.x, target.y, _startLocalScale.z}, time2))
      .SetTimeMode(engine::TimeMode::Unscaled)
      .SetTarget(object)
      .OnComplete([this] {
        if (auto callback = std::move(onComplete)) callback();
      });
}

}  // namespace VARN
