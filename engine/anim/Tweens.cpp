/*
 * Creates tweens and hands them to the current AnimationSystem. Values of each supported type are
 * packed into four floats, so that a single kind of TweenState can animate them all; the wrapped
 * getter and setter convert at the edges. The To overloads go through MakeValue and Add, and the
 * node helpers build on To and bind the node as target, which is also what Kill searches by.
 */
#include "engine/anim/Tweens.h"

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenState.h"
#include "engine/log/Log.h"

namespace engine {
namespace {

using detail::TweenState;
using detail::TweenValue;

// Unused slots are 0 in the start and the end value alike, and Unpack ignores them. Pack and
// Unpack must agree on the order of the components for each type.
TweenValue Pack(float v) { return {v, 0, 0, 0}; }
TweenValue Pack(glm::vec2 v) { return {v.x, v.y, 0, 0}; }
TweenValue Pack(glm::vec3 v) { return {v.x, v.y, v.z, 0}; }
TweenValue Pack(Color c) { return {c.r, c.g, c.b, c.a}; }
template <class T>
T Unpack(const TweenValue& v);
template <>
float Unpack<float>(const TweenValue& v) {
  return v[0];
}
template <>
glm::vec2 Unpack<glm::vec2>(const TweenValue& v) {
  return {v[0], v[1]};
}
template <>
glm::vec3 Unpack<glm::vec3>(const TweenValue& v) {
  return {v[0], v[1], v[2]};
}
template <>
Color Unpack<Color>(const TweenValue& v) {
  return {v[0], v[1], v[2], v[3]};
}

// The system and the returned handle share the state. Without a system the empty handle still
// accepts chained calls such as SetEase and ignores them.
Tween Add(std::shared_ptr<TweenState> state) {
  AnimationSystem* system = AnimationSystem::Current();
  if (system == nullptr) {
    Log::Error("Tweens: no animation system is running; the tween is ignored");
    return Tween();
  }
  system->AddTween(state);
  return Tween(std::move(state));
}

template <class T>
Tween MakeValue(Tweens::Getter<T> get, Tweens::Setter<T> set, T end, float duration) {
  auto state = std::make_shared<TweenState>();
  state->kind = TweenState::Kind::Value;
  // A negative duration becomes 0, and such a tween sets its end value on the first advance past
  // its delay.
  state->duration = std::max(0.0f, duration);
  // The getter is only stored here. It is called when the tween starts, so what it captures must
  // live at least until then, and what the setter captures until the tween ends.
  state->get = [get = std::move(get)] { return Pack(get()); };
  state->set = [set = std::move(set)](const TweenValue& v) { set(Unpack<T>(v)); };
  state->to = Pack(end);
  return Add(std::move(state));
}

}  // namespace

Tween Tweens::To(Getter<float> get, Setter<float> set, float end, float duration) {
  return MakeValue<float>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(Getter<glm::vec2> get, Setter<glm::vec2> set, glm::vec2 end, float duration) {
  return MakeValue<glm::vec2>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 end, float duration) {
  return MakeValue<glm::vec3>(std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(Getter<Color> get, Setter<Color> set, Color end, float duration) {
  return MakeValue<Color>(std::move(get), std::move(set), end, duration);
}

// Starts with duration 0, and an empty sequence completes on its first advance. Steps therefore
// have to be added before the animation system next updates it.
Tween Tweens::Sequence() {
  auto state = std::make_shared<TweenState>();
  state->kind = TweenState::Kind::Sequence;
  return Add(std::move(state));
}

Tween Tweens::LocalPosition(Node* node, glm::vec3 end, float duration) {
  if (node == nullptr) return Tween();
  // The target check runs before every step, so the raw pointer is never used after deletion.
  return To([node] { return node->localPosition; },
            [node](const glm::vec3& v) { node->localPosition = v; }, end, duration)
      .SetTarget(node);
}

Tween Tweens::Scale(Node* node, glm::vec3 end, float duration) {
  if (node == nullptr) return Tween();
  // The lambdas capture the raw node pointer, so SetTarget is required here just as in
  // LocalPosition: it is what stops the tween once the node is destroyed.
  return To([node] { return node->localScale; },
            [node](const glm::vec3& v) { node->localScale = v; }, end, duration)
      .SetTarget(node);
}

void Tweens::Kill(const Object* target, bool complete) {
  AnimationSystem* system = AnimationSystem::Current();
  if (system == nullptr || target == nullptr) return;
  // Matches are collected first because completing a tween runs callbacks, which may create or
  // kill tweens while the system's list is being walked. The shared pointers keep the states alive
  // meanwhile.
  std::vector<std::shared_ptr<TweenState>> matching;
  system->ForEachTween([&](const std::shared_ptr<TweenState>& t) {
    // Compares each tween's own target, so a tween without one is not matched.
    if (t->hasTarget && t->target && t->target->object == target && !t->Finished())
      matching.push_back(t);
  });
  // If a callback of an earlier match has already finished this one, Kill sees that it is inactive
  // and does nothing.
  for (auto& t : matching) Tween(t).Kill(complete);
}

}  // namespace engine
