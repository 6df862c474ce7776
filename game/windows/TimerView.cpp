#include "game/windows/TimerView.h"

#include <utility>

#include "engine/core/Node.h"
#include "framework/core/helpers/VARNUtilities.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/time/ITimeManager.h"

namespace FENK {

void TimerView::Initialize(const std::string& timerEventId, std::function<void(int64_t)> onUpdate) {
  _timerEventId = timerEventId;
  _onUpdate = std::move(onUpdate);
  _initialized = true;
  Subscribe();
  // A window opened mid-countdown would otherwise show its template's text for up to a period.
  Refresh();
}

void TimerView::OnEnable() {
  // A view shown again (a window reopened, a panel switched back) counts on where it left off.
  if (!_initialized) return;
  Subscribe();
  Refresh();
}

void TimerView::OnDisable() { Unsubscribe(); }

void TimerView::Subscribe() {
  if (_subscribed) return;
  VARN::Varn::OnUpdateCustomTime.Add(this, &TimerView::OnTick);
  _subscribed = true;
}

void TimerView::Unsubscribe() {
  if (!_subscribed) return;
  VARN::Varn::OnUpdateCustomTime.Remove(this, &TimerView::OnTick);
  _subscribed = false;
}

void TimerView::OnTick(float) { Refresh(); }

void TimerView::Refresh() {
  VARN::VarnCore* core = VARN::Varn::Core();
  VARN::ITimeManager* timers = core != nullptr ? core->Time() : nullptr;
  const int64_t left = timers != nullptr ? timers->GetRemainingTimeEvent(_timerEventId) : -1;
  if (left < 0) {
    if (_onUpdate) _onUpdate(left);
    // Hiding disables the view, which unsubscribes it: nothing ticks for a finished event.
    GetNode()->SetActive(false);
    return;
  }
  if (engine::Text* label = _timer.Get()) label->text = VARN::VARNUtilities::GetFormatTime(left);
  if (_onUpdate) _onUpdate(left);
}

}  // namespace FENK
