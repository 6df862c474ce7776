#pragma once
#include <cstdint>
#include <string>

#include "engine/ui/UiFields.h"
#include "game/windows/SliderView.h"
#include "game/windows/TimerView.h"

namespace FENK {

// A bar that follows the time left of a timer event: its timer view drives the bar on every
// tick, so label and bar never disagree.
class SliderWithTimerView : public SliderView {
 public:
  std::string TypeName() const override { return "SliderWithTimerView"; }

  engine::Ref<TimerView> _timer;
  std::string _idEvent;

  template <class V>
  void Fields(V& v) {
    SliderView::Fields(v);
    v("_timer", _timer);
    v("_idEvent", _idEvent);
  }

  // `valueFull` is the event's whole length in seconds.
  void Initialize(const std::string& idEvent, int64_t valueFull);
};

}  // namespace FENK
