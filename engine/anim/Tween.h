#pragma once
#include <functional>
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/core/Object.h"

namespace engine {

namespace detail {
struct TweenState;
}

// A handle to a running tween or sequence; copies share the same tween. An empty handle (and
// one whose tween has finished or was killed) ignores every call, so callers can keep a
// handle and Kill() it without checking.
//
// Values are read from the getter when the tween starts (after its delay), not when it is
// created, so a tween started after another was stopped continues from where that one left.
// Tweens created during a tween update start with the next update.
class Tween {
 public:
  Tween() = default;

  bool IsActive() const;  // created, not yet completed nor killed
  explicit operator bool() const { return IsActive(); }

  // Stops where it is; with `complete`, jumps to the end and runs the completion callback.
  void Kill(bool complete = false);

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& SetTimeMode(TimeMode mode);
  // Killed silently as soon as `target` is destroyed, so setters never touch a dead object.
  Tween& SetTarget(const Object* target);
  // Runs once when the tween reaches its end (not when killed without completing).
  Tween& OnComplete(std::function<void()> callback);

  // Sequences only: the steps run one after another. A tween added to a sequence is driven
  // by it from then on (its own time mode is ignored).
  Tween& Append(Tween tween);
  // Starts together with the step appended last.
  Tween& Join(Tween tween);
  Tween& AppendInterval(float seconds);
  Tween& AppendCallback(std::function<void()> callback);

  // Duration without the delay, in seconds.
  float Duration() const;
  // Seconds played so far, delay excluded.
  float Elapsed() const;

  const std::shared_ptr<detail::TweenState>& State() const { return _state; }
  explicit Tween(std::shared_ptr<detail::TweenState> state) : _state(std::move(state)) {}

 private:
  std::shared_ptr<detail::TweenState> _state;
};

}  // namespace engine
