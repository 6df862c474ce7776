#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/Node.h"
#include "engine/render/Color.h"

namespace engine {

// Creates tweens on the current animation system (AnimationSystem::Current()). Without one
// the call logs an error and returns an empty handle: nothing moves, nothing crashes.
//   Tweens::Scale(node, {1, 1, 1}, 0.25f).SetEase(Ease::OutBack).OnComplete([] { ... });
class Tweens {
 public:
  template <class T>
  using Getter = std::function<T()>;
  template <class T>
  using Setter = std::function<void(const T&)>;

  static Tween To(Getter<float> get, Setter<float> set, float end, float duration);
  static Tween To(Getter<glm::vec2> get, Setter<glm::vec2> set, glm::vec2 end, float duration);
  static Tween To(Getter<glm::vec3> get, Setter<glm::vec3> set, glm::vec3 end, float duration);
  static Tween To(Getter<Color> get, Setter<Color> set, Color end, float duration);

  // A sequence with no steps yet; its duration grows as steps are appended.
  static Tween Sequence();

  // Node transforms; the node is the tween's target.
  static Tween LocalPosition(Node* node, glm::vec3 end, float duration);
  static Tween Scale(Node* node, glm::vec3 end, float duration);

  // Kills every tween whose target is `target`.
  static void Kill(const Object* target, bool complete = false);
};

}  // namespace engine
