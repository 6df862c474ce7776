#pragma once
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/core/root/VARNBehaviour.h"

namespace FENK::Hub {

// The HUD's video offer: watching a rewarded video doubles the income for a while. It is shown
// only while a video can be had, and while the doubled income runs it shows the time left.
// The time is granted only when the video reports its reward.
class DoubleIncomeButton : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "DoubleIncomeButton"; }

  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Node> _label;
  engine::Ref<engine::Text> _timer;
  engine::Ref<engine::Node> _visuals;

  template <class V>
  void Fields(V& v) {
    v("_button", _button);
    v("_label", _label);
    v("_timer", _timer);
    v("_visuals", _visuals);
  }

  // What a tap does; also for scripts and tests.
  void Offer();
  bool IsWaitingForVideo() const { return _waiting; }

 protected:
  void Start() override;
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void Refresh();

  bool _hooked = false;
  bool _waiting = false;
  double _sinceRefresh = 1;
};

}  // namespace FENK::Hub
