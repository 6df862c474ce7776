#pragma once
// Internal to engine/anim: what a Tween handle points at.
#include <tweeny/tweeny.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "engine/anim/Ease.h"
#include "engine/core/Object.h"

namespace engine::detail {

using TweenValue = std::array<float, 4>;

struct TweenState {
  enum class Kind { Value, Sequence };
  struct Step {
    double start = 0;                   // seconds from the sequence start
    std::shared_ptr<TweenState> tween;  // or null for a callback
    std::function<void()> callback;
    bool fired = false;
  };

  Kind kind = Kind::Value;
  Ease ease = Ease::Linear;
  TimeMode mode = TimeMode::Game;
  float delay = 0;
  float duration = 0;
  double time = 0;  // seconds since creation, delay included
  bool started = false;
  bool completed = false;
  bool killed = false;
  bool inSequence = false;
  bool hasTarget = false;
  std::shared_ptr<ObjectHandle> target;
  std::function<void()> onComplete;

  // Value tweens.
  std::function<TweenValue()> get;
  std::function<void(const TweenValue&)> set;
  TweenValue from{};
  TweenValue to{};
  tweeny::tween<float, float, float, float> curve;

  // Sequences.
  std::vector<Step> steps;
  double lastStepStart = 0;

  bool Finished() const { return completed || killed; }
  bool TargetGone() const {
    return hasTarget && (!target || target->object == nullptr || target->object->IsDestroyed());
  }
  double TotalLength() const { return delay + duration; }

  // Plays up to `seconds` since creation. Completion callbacks of the tween and of the steps
  // it passes run inside this call.
  void AdvanceTo(double seconds);
  void Complete();
};

}  // namespace engine::detail
