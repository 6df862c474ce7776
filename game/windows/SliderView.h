#pragma once
#include <cstdint>
#include <string>

#include "engine/assets/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFields.h"
#include "framework/core/root/VARNBehaviour.h"

namespace FENK {

// A progress bar over a slider, a fill image or both. `_increasing` bars show the value itself,
// the others what is left of the full value.
class SliderView : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "SliderView"; }
  static constexpr float SLIDER_FILL_SPEED = 0.25f;  // seconds of a tweened change

  engine::Ref<engine::Slider> _slider;
  engine::Ref<engine::Image> _filler;
  bool _increasing = true;
  bool _animated = true;
  int64_t _valueFull = 0;

  template <class V>
  void Fields(V& v) {
    v("_slider", _slider);
    v("_filler", _filler);
    v("_increasing", _increasing);
    v("_animated", _animated);
  }

  void Initialize(int64_t valueFull, int64_t valueCurrent);
  void UpdateSlider(int64_t valueCurrent);
  float GetCurrentValue(int64_t value) const;
  float GetLostValue(int64_t value) const;
  // The fraction the bar moves (or has moved) to.
  float Target() const { return _target; }

 private:
  float _target = 0;
};

}  // namespace FENK
