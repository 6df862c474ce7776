/*
 * Moves a label from one number to another in timed steps. Execute stores the range and
 * completion, the first Update after it derives the pace from that frame's length, and later
 * updates call Step whenever enough time has gathered.
 */
#include "game/hub/hud/CounterDigits.h"

#include <algorithm>
#include <cmath>

#include "framework/core/helpers/VARNUtilities.h"

namespace CustomComponents {

void CounterDigits::SetLabel(int64_t value) {
  if (auto* label = textComponent.Get())
    label->text = VARN::VARNUtilities::GetGivenValue(value, "");
}

void CounterDigits::Execute(int64_t currentCount, int64_t endCount,
                            std::function<void()> onComplete) {
  int64_t previous = _delta;
  _delta = endCount + previous - currentCount;
  _running = false;
  std::function<void()> before = std::move(_onComplete);
  _onComplete = std::move(onComplete);
  // The replaced count's completion runs while _running is false, so IsCounting() does not report
  // the old count to it.
  if (before) before();
  _current = currentCount;
  _end = previous >= 0 ? endCount + previous : endCount;
  _running = true;
  _awaitFrameTime = true;
}

void CounterDigits::Update(const engine::FrameTime& time) {
  if (!_running) return;
  if (_awaitFrameTime) {
    _awaitFrameTime = false;
    float frame = time.deltaTime;
    // A step lasts at least one frame: with duration 1, _delta 100 and a 0.025 s frame, the frame
    // exceeds 0.01, so _step is ceil(2.5) = 3.
    _timePerStep = _delta > 0 ? std::max(duration / static_cast<float>(_delta), frame) : frame;
    _step = std::max<int64_t>(
        1, static_cast<int64_t>(std::ceil(_timePerStep * static_cast<double>(_delta))));
    _wait = 0;
    Step();
    return;
  }
  _wait += time.deltaTime;
  // A long frame may owe several steps; each step still shows its own number.
  while (_running && _wait + 1e-6f >= _timePerStep) {
    _wait -= _timePerStep;
    Step();
  }
}

void CounterDigits::Step() {
  if (_current < _end) {
    _delta -= _step;
    _current += _step;
    SetLabel(_current);
    return;
  }
  _delta = 0;
  _running = false;
  SetLabel(_end);
  auto done = std::move(_onComplete);
  _onComplete = nullptr;
  if (done) done();
}

}  // namespace CustomComponents
