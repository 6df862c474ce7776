#include "game/windows/SliderView.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Tweens.h"
#include "engine/ui/UiTweens.h"

namespace FENK {

void SliderView::Initialize(int64_t valueFull, int64_t valueCurrent) {
  _valueFull = valueFull;
  // A new band starts from where it is, not from the old band's fill.
  const bool animated = _animated;
  _animated = false;
  UpdateSlider(valueCurrent);
  _animated = animated;
}

float SliderView::GetCurrentValue(int64_t value) const {
  // An empty band (a table that ends at the level itself) reads as full rather than dividing
  // by zero.
  if (_valueFull <= 0) return 1.0f;
  return std::clamp(static_cast<float>(value) / static_cast<float>(_valueFull), 0.0f, 1.0f);
}

float SliderView::GetLostValue(int64_t value) const {
  if (_valueFull <= 0) return 0.0f;
  return std::clamp(static_cast<float>(_valueFull - value) / static_cast<float>(_valueFull), 0.0f,
                    1.0f);
}

void SliderView::UpdateSlider(int64_t valueCurrent) {
  _target = _increasing ? GetCurrentValue(valueCurrent) : GetLostValue(valueCurrent);
  const float duration = _animated ? SLIDER_FILL_SPEED : 0.0f;
  if (auto* slider = _slider.Get()) {
    engine::Tweens::Kill(slider);
    if (duration > 0 && engine::AnimationSystem::Current() != nullptr)
      engine::UiTweens::Value(slider, _target, duration);
    else
      slider->SetValueWithoutNotify(_target);
  }
  if (auto* filler = _filler.Get()) {
    engine::Tweens::Kill(filler);
    if (duration > 0 && engine::AnimationSystem::Current() != nullptr)
      engine::UiTweens::Fill(filler, _target, duration);
    else
      filler->fillAmount = _target;
  }
}

}  // namespace FENK
