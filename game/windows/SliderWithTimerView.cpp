/*
 * Starts the bar at the event's remaining time, then lets the timer view's callback move it.
 */
#include "game/windows/SliderWithTimerView.h"

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/time/ITimeManager.h"

namespace FENK {

void SliderWithTimerView::Initialize(const std::string& idEvent, int64_t valueFull) {
  _idEvent = idEvent;
  VARN::VarnCore* core = VARN::Varn::Core();
  VARN::ITimeManager* timers = core != nullptr ? core->Time() : nullptr;
  // Must precede the timer's Initialize, which calls back at once into UpdateSlider and needs
  // `_valueFull` already set.
  SliderView::Initialize(valueFull,
                         timers != nullptr ? timers->GetRemainingTimeEvent(idEvent) : -1);
  if (TimerView* timer = _timer.Get()) {
    engine::Ref<SliderWithTimerView> self(this);
    timer->Initialize(idEvent, [self](int64_t left) {
      if (SliderWithTimerView* view = self.Get()) view->UpdateSlider(left);
    });
  }
}

}  // namespace FENK
