#pragma once
#include <string>

#include "engine/assets/Template.h"
#include "engine/math/BigInteger.h"
#include "engine/ui/Text.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/core/triggers/Triggers.h"

namespace FENK::Player::UI {

// A currency counter of the top panel. It shows the balance from its first frame and follows
// its currency's trigger: a rise counts up to the new amount (and the icon gives a little
// bounce), a fall shows at once.
class ResourcePanel : public VARN::VARNBehaviour {
 public:
  ~ResourcePanel() override;

  engine::Ref<engine::Text> _count;
  engine::Ref<engine::Node> _icon;  // bounces when the amount rises; optional
  float countDuration = 0.6f;       // seconds from the shown amount to a higher one

  template <class V>
  void Fields(V& v) {
    v("_count", _count);
    v("_icon", _icon);
    v("countDuration", countDuration);
  }

  // The amount the counter has on screen (mid-count, the amount reached so far).
  const engine::BigInteger& Shown() const { return _shown; }
  bool IsCounting() const { return _counting; }

 protected:
  virtual void StartStep();
  virtual void UpdateView();
  // The balance now, and its text.
  virtual engine::BigInteger Amount() const = 0;
  virtual std::string Format(const engine::BigInteger& amount) const = 0;
  virtual VARN::Trigger CounterTrigger() const = 0;

  void Start() override { StartStep(); }
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override;

  VARN::Trigger _triggerResourceType = VARN::Trigger::Empty;

 private:
  void OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args);
  void Show(const engine::BigInteger& amount);
  void Unregister();

  bool _registered = false;
  bool _counting = false;
  engine::BigInteger _shown;
  engine::BigInteger _from;
  engine::BigInteger _to;
  float _elapsed = 0;
  float _pulse = -1;  // seconds into the icon's bounce; negative when still
};

}  // namespace FENK::Player::UI
