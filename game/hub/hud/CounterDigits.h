#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/assets/Template.h"
#include "engine/ui/Text.h"
#include "framework/core/root/VARNBehaviour.h"

namespace CustomComponents {

// A label that counts up to a number in even steps over `duration` seconds, digits only.
class CounterDigits : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "CounterDigits"; }

  float duration = 1;
  std::string sound;
  engine::Ref<engine::Text> textComponent;

  template <class V>
  void Fields(V& v) {
    v("duration", duration);
    v("sound", sound);
    v("textComponent", textComponent);
  }

  // Counts from `currentCount` to `endCount`; a count still running is stopped and its
  // completion runs now. `onComplete` runs once when this count ends.
  void Execute(int64_t currentCount, int64_t endCount, std::function<void()> onComplete);
  bool IsCounting() const { return _running; }

 protected:
  void Update(const engine::FrameTime& time) override;

 private:
  void SetLabel(int64_t value);
  void Step();

  int64_t _delta = 0;
  std::function<void()> _onComplete;
  bool _running = false;
  bool _awaitFrameTime = false;  // the time per step needs the first frame's length
  int64_t _current = 0;
  int64_t _end = 0;
  int64_t _step = 1;
  float _timePerStep = 0;
  float _wait = 0;
};

}  // namespace CustomComponents
