#pragma once
#include <memory>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

class Animator;
namespace detail {
struct TweenState;
}

// Steps tweens (in the engine's tween phase) and animators (in the animator phase). One is
// current per process while it lives, like the engine; add it to the engine with AddSystem.
class AnimationSystem : public EngineSystem {
 public:
  AnimationSystem();
  ~AnimationSystem() override;
  AnimationSystem(const AnimationSystem&) = delete;
  AnimationSystem& operator=(const AnimationSystem&) = delete;

  static AnimationSystem* Current();

  void UpdateTweens(Engine& engine, const FrameTime& time) override;
  void UpdateAnimators(Engine& engine, const FrameTime& time) override;

  // Steps the tweens by explicit deltas; the frame phase calls it with the frame's deltas.
  void StepTweens(float gameDelta, float unscaledDelta);

  void AddTween(std::shared_ptr<detail::TweenState> tween);
  // Tweens not yet completed or killed (sequence steps are not counted).
  size_t ActiveTweenCount() const;
  template <class F>
  void ForEachTween(F&& f) const {
    for (auto& t : _tweens) f(t);
    for (auto& t : _pending) f(t);
  }

  void AddAnimator(Animator* animator);
  void RemoveAnimator(Animator* animator);

 private:
  std::vector<std::shared_ptr<detail::TweenState>> _tweens;
  // Created during an update; they join with the next one.
  std::vector<std::shared_ptr<detail::TweenState>> _pending;
  bool _stepping = false;
  std::vector<Animator*> _animators;
  AnimationSystem* _previous = nullptr;
};

}  // namespace engine
