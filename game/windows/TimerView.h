#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/ui/Text.h"
#include "engine/ui/UiFields.h"
#include "framework/core/root/VARNBehaviour.h"

namespace FENK {

// A countdown label for a timer event of the timer service. It refreshes on the framework's
// custom-period tick, passes the seconds left to `_onUpdate` and hides its node once the event
// is gone (the seconds left then read -1).
class TimerView : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "TimerView"; }

  engine::Ref<engine::Text> _timer;
  std::string _timerEventId;
  std::function<void(int64_t)> _onUpdate;

  template <class V>
  void Fields(V& v) {
    v("_timer", _timer);
    v("_timerEventId", _timerEventId);
  }

  void Initialize(const std::string& timerEventId, std::function<void(int64_t)> onUpdate);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { Unsubscribe(); }

 private:
  void OnTick(float period);
  void Refresh();
  void Subscribe();
  void Unsubscribe();

  bool _initialized = false;
  bool _subscribed = false;
};

}  // namespace FENK
