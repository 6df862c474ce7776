/*
 * Holds the running tweens and animators and gives them their time when the engine calls the two
 * update methods. Stepping can run code that changes these lists, so tweens added meanwhile wait
 * in _pending, and a removed animator leaves a null that is erased after the loop. Constructing a
 * system makes it current, and destroying the current one restores its predecessor.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/AnimationRegistration.h"
#include "engine/anim/Animator.h"
#include "engine/anim/TweenState.h"
#include "engine/core/Engine.h"

namespace engine {
namespace {
AnimationSystem* g_current = nullptr;
}

AnimationSystem::AnimationSystem() : _previous(g_current) {
  RegisterAnimationComponents();
  g_current = this;
}

AnimationSystem::~AnimationSystem() {
  // Animators can outlive the system; without this their OnDisable or destructor would call into a
  // destroyed object.
  for (Animator* a : _animators)
    if (a) a->_system = nullptr;
  if (g_current == this) g_current = _previous;
}

AnimationSystem* AnimationSystem::Current() { return g_current; }

void AnimationSystem::AddTween(std::shared_ptr<detail::TweenState> tween) {
  (_stepping ? _pending : _tweens).push_back(std::move(tween));
}

// Includes pending tweens, and leaves out finished ones that the running step has not erased yet.
size_t AnimationSystem::ActiveTweenCount() const {
  size_t count = 0;
  ForEachTween([&](const std::shared_ptr<detail::TweenState>& t) {
    if (!t->inSequence && !t->Finished()) ++count;
  });
  return count;
}

void AnimationSystem::UpdateTweens(Engine&, const FrameTime& time) {
  StepTweens(time.deltaTime, time.unscaledDeltaTime);
}

void AnimationSystem::StepTweens(float gameDelta, float unscaledDelta) {
  _stepping = true;
  // Index loop: the list does not change while stepping (new tweens go to _pending).
  for (size_t i = 0; i < _tweens.size(); ++i) {
    auto& t = *_tweens[i];
    // A tween marked inSequence gets no time of its own here and is dropped from the list below.
    if (t.inSequence || t.Finished()) continue;
    double delta = t.mode == TimeMode::Game ? gameDelta : unscaledDelta;
    t.AdvanceTo(t.time + delta);
  }
  _stepping = false;
  std::erase_if(_tweens, [](const std::shared_ptr<detail::TweenState>& t) {
    return t->inSequence || t->Finished();
  });
  // Joins after the loop, so a tween created during this step first advances in the next one.
  for (auto& t : _pending) _tweens.push_back(std::move(t));
  _pending.clear();
}

void AnimationSystem::AddAnimator(Animator* animator) {
  if (animator->_system == this) return;
  animator->_system = this;
  _animators.push_back(animator);
}

void AnimationSystem::RemoveAnimator(Animator* animator) {
  // A hole instead of an erase: an animator may be disabled by an event while the list runs.
  auto it = std::find(_animators.begin(), _animators.end(), animator);
  if (it != _animators.end()) *it = nullptr;
  animator->_system = nullptr;
}

void AnimationSystem::UpdateAnimators(Engine& engine, const FrameTime& time) {
  // Fixed before the loop: animators added by an event are first stepped in the next update.
  size_t count = _animators.size();
  for (size_t i = 0; i < count; ++i) {
    Animator* a = _animators[i];
    if (a == nullptr || a->IsDestroyed() || !a->IsActiveAndEnabled()) continue;
    // An animator of another engine is skipped; one without an engine is stepped by whichever
    // engine updates.
    if (a->GetEngine() != nullptr && a->GetEngine() != &engine) continue;
    a->Advance(a->updateMode == TimeMode::Game ? time.deltaTime : time.unscaledDeltaTime);
  }
  std::erase(_animators, nullptr);
}

}  // namespace engine
