/*
 * Plays tweens and sequences and implements the handle that controls them. AdvanceTo receives an
 * absolute time since creation, subtracts the delay, and then either sets an interpolated value or
 * advances the steps of a sequence, which are tween states driven by the same method. The builder
 * methods change the shared state and must be called before playback starts to shape it fully: the
 * start value and easing are fixed on the first advance past the delay, and from then on a
 * sequence accepts no more steps. Completing and killing are both final, and later calls to
 * AdvanceTo return at once.
 */
#include "engine/anim/Tween.h"

#include <algorithm>

#include "engine/anim/TweenState.h"
#include "engine/log/Log.h"

namespace engine {
namespace detail {
namespace {

// tweeny's easings are objects of different types, so no single variable could hold the chosen
// one. The template lets each case of the switch pass its own type to via().
template <class E>
void Shape(tweeny::tween<float, float, float, float>& curve, E easing) {
  curve.via(easing);
}

void ApplyEase(tweeny::tween<float, float, float, float>& curve, Ease ease) {
  using tweeny::easing;
  switch (ease) {
    case Ease::Linear:
      Shape(curve, easing::linear);
      break;
    case Ease::InQuad:
      Shape(curve, easing::quadraticIn);
      break;
    case Ease::OutQuad:
      Shape(curve, easing::quadraticOut);
      break;
    case Ease::InOutQuad:
      Shape(curve, easing::quadraticInOut);
      break;
    case Ease::InCubic:
      Shape(curve, easing::cubicIn);
      break;
    case Ease::OutCubic:
      Shape(curve, easing::cubicOut);
      break;
    case Ease::InOutCubic:
      Shape(curve, easing::cubicInOut);
      break;
    case Ease::InSine:
      Shape(curve, easing::sinusoidalIn);
      break;
    case Ease::OutSine:
      Shape(curve, easing::sinusoidalOut);
      break;
    case Ease::InOutSine:
      Shape(curve, easing::sinusoidalInOut);
      break;
    case Ease::InBack:
      Shape(curve, easing::backIn);
      break;
    case Ease::OutBack:
      Shape(curve, easing::backOut);
      break;
    case Ease::InOutBack:
      Shape(curve, easing::backInOut);
      break;
    case Ease::OutBounce:
      Shape(curve, easing::bounceOut);
      break;
    case Ease::OutElastic:
      Shape(curve, easing::elasticOut);
      break;
  }
}

}  // namespace

void TweenState::AdvanceTo(double seconds) {
  if (Finished()) return;
  // Checked before the getter, setter or callbacks run, as these may hold raw pointers to the
  // target. The tween ends as killed, so onComplete does not run.
  if (TargetGone()) {
    killed = true;
    return;
  }
  time = seconds;
  double local = time - delay;
  // Still in the delay: with a delay of 0.5, a call with 0.3 gives local -0.2. The time is
  // recorded, but the getter has not been called yet.
  if (local < 0) return;
  if (!started) {
    started = true;
    if (kind == Kind::Value) {
      from = get();
      // tweeny counts time in 16-bit integer units; the segment spans the largest count and is
      // driven by progress, so frame times keep a precision of 1/60000 of the duration.
      curve = tweeny::from(from[0], from[1], from[2], from[3]).to(to[0], to[1], to[2], to[3]);
      curve.during(60000);
      // Has to come after to(), because via() shapes the segment added last. The easing is read
      // only here, so a later SetEase does not change a tween that is playing.
      ApplyEase(curve, ease);
    }
  }
  if (kind == Kind::Value) {
    // With a duration of 2, local 0.5 gives progress 0.25. A duration of 0 goes straight to 1,
    // which also avoids dividing by zero.
    float progress = duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, local / duration));
    TweenValue value;
    if (progress >= 1.0f) {
      value = to;  // exact end value whatever the easing rounds to
    } else {
      auto v = curve.seek(progress, true);
      value = {std::get<0>(v), std::get<1>(v), std::get<2>(v), std::get<3>(v)};
    }
    set(value);
    // The setter may itself have killed the tween. Complete then sees that it is finished and does
    // not run the callback.
    if (progress >= 1.0f) Complete();
    return;
  }
  // A sequence: steps in start order; a step that ends hands over to the next within the same
  // call, so the next one starts from the value the previous one left.
  for (size_t i = 0; i < steps.size(); ++i) {
    Step& step = steps[i];
    if (step.start > local + 1e-9) break;
    if (step.tween) {
      // The step gets time relative to its own start and applies its own delay. A step that has
      // finished returns at once, and one whose target is gone ends alone while the sequence goes
      // on.
      step.tween->AdvanceTo(local - step.start);
    } else if (!step.fired) {
      // Set before the call so that a callback which advances the sequence again, for instance
      // through Kill(true), does not run a second time. The started flag likewise refuses new
      // steps here, so the vector is not reallocated under the step reference.
      step.fired = true;
      if (step.callback) step.callback();
    }
    if (killed) return;  // a callback stopped the sequence
  }
  // The small tolerance absorbs rounding in the summed times, so a sequence does not need another
  // frame to end.
  if (local + 1e-9 >= duration) Complete();
}

void TweenState::Complete() {
  if (Finished()) return;
  // Marked first, so that inside the callback the tween is already inactive and Kill does nothing.
  // The callback runs from a copy, which lives until the call returns even if the callback drops
  // the last handle.
  completed = true;
  if (onComplete) {
    auto callback = onComplete;
    callback();
  }
}

}  // namespace detail

bool Tween::IsActive() const { return _state && !_state->Finished(); }

void Tween::Kill(bool complete) {
  if (!IsActive()) return;
  if (!complete) {
    _state->killed = true;
    return;
  }
  if (_state->TargetGone()) {
    _state->killed = true;
    return;
  }
  // Jumping to the end plays every remaining step, so a sequence's callbacks all run.
  _state->AdvanceTo(_state->TotalLength() + 1.0);
  if (!_state->Finished()) _state->Complete();
}

Tween& Tween::SetEase(Ease ease) {
  if (IsActive()) _state->ease = ease;
  return *this;
}

Tween& Tween::SetDelay(float seconds) {
  if (IsActive()) _state->delay = std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::SetTimeMode(TimeMode mode) {
  if (IsActive()) _state->mode = mode;
  return *this;
}

Tween& Tween::SetTarget(const Object* target) {
  if (!IsActive()) return *this;
  // A null target removes the link, and the tween then runs without a lifetime check. The handle
  // is stored, not the object, so TargetGone can tell when the object has been destroyed.
  _state->hasTarget = target != nullptr;
  _state->target = target ? target->Handle() : nullptr;
  return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
  if (IsActive()) _state->onComplete = std::move(callback);
  return *this;
}

namespace {
bool CheckSequence(const Tween& sequence) {
  if (!sequence.IsActive()) return false;
  if (sequence.State()->kind != detail::TweenState::Kind::Sequence) {
    Log::Error("Tween: steps can only be added to a sequence");
    return false;
  }
  if (sequence.State()->started) {
    Log::Error("Tween: steps cannot be added to a sequence that is already playing");
    return false;
  }
  return true;
}
// A step must not have started and must have one driver only, since two would feed it conflicting
// times. An inactive step, such as an empty handle, is skipped without a log entry.
bool CheckStep(const Tween& sequence, const Tween& step) {
  if (!step.IsActive()) return false;
  if (step.State() == sequence.State() || step.State()->inSequence || step.State()->started) {
    Log::Error("Tween: a step must be a fresh tween that belongs to no other sequence");
    return false;
  }
  return true;
}
}  // namespace

Tween& Tween::Append(Tween tween) {
  if (!CheckSequence(*this) || !CheckStep(*this, tween)) return *this;
  auto& s = *_state;
  tween.State()->inSequence = true;
  s.lastStepStart = s.duration;
  s.steps.push_back({s.duration, tween.State(), nullptr, false});
  // The step's length, delay included, is read now. Set its delay, or add the steps of a nested
  // sequence, before appending it: later changes do not move the steps that follow.
  s.duration += static_cast<float>(tween.State()->TotalLength());
  return *this;
}

Tween& Tween::Join(Tween tween) {
  if (!CheckSequence(*this) || !CheckStep(*this, tween)) return *this;
  auto& s = *_state;
  tween.State()->inSequence = true;
  s.steps.push_back({s.lastStepStart, tween.State(), nullptr, false});
  // Only a joined step that ends later extends the sequence. With the last step running from 1 to
  // 3, joining one of 1.5 seconds ends at 2.5 and the duration stays 3; one of 4 seconds makes it
  // 5.
  s.duration =
      std::max(s.duration, static_cast<float>(s.lastStepStart + tween.State()->TotalLength()));
  return *this;
}

Tween& Tween::AppendInterval(float seconds) {
  if (!CheckSequence(*this)) return *this;
  // The interval counts as the last step, so a Join after it starts together with the pause, not
  // with the tween before it.
  _state->lastStepStart = _state->duration;
  _state->duration += std::max(0.0f, seconds);
  return *this;
}

Tween& Tween::AppendCallback(std::function<void()> callback) {
  if (!CheckSequence(*this)) return *this;
  _state->steps.push_back({_state->duration, nullptr, std::move(callback), false});
  return *this;
}

float Tween::Duration() const { return _state ? _state->duration : 0.0f; }

// Still answers after the tween has ended, as long as the handle holds its state. With a delay of
// 0.5 and a duration of 2, a time of 0.3 gives 0 and a time of 3.5 gives 2.
float Tween::Elapsed() const {
  if (!_state) return 0.0f;
  return static_cast<float>(
      std::clamp(_state->time - _state->delay, 0.0, static_cast<double>(_state->duration)));
}

}  // namespace engine
