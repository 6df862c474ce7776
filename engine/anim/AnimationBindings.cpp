/*
 * Keeps one process-wide table from property name to the function that writes a curve's value into
 * a node; a clip looks its bindings up while it is being read, so a property must be registered
 * before such a clip loads.
 */
#include "engine/anim/AnimationBindings.h"

#include <glm/gtc/quaternion.hpp>
#include <map>

#include "engine/core/Node.h"

namespace engine {
namespace {

std::map<std::string, AnimationBindings::Binding> BuiltIn() {
  std::map<std::string, AnimationBindings::Binding> table;
  table["position"] = {3, [](Node& n, const AnimationBindings::Value& v) {
                         n.localPosition = {v[0], v[1], v[2]};
                       }};
  table["scale"] = {3, [](Node& n, const AnimationBindings::Value& v) {
                      n.localScale = {v[0], v[1], v[2]};
                    }};
  // Curves blend the Euler degrees and only the result becomes a quaternion, so keys of 0 and 360
  // give a full turn, passing 180 halfway.
  table["rotation"] = {3, [](Node& n, const AnimationBindings::Value& v) {
                         n.localRotation = glm::quat(glm::radians(glm::vec3(v[0], v[1], v[2])));
                       }};
  table["active"] = {1, [](Node& n, const AnimationBindings::Value& v) {
                       bool active = v[0] >= 0.5f;
                       // Only on a change: activation runs enable callbacks.
                       if (n.IsActiveSelf() != active) n.SetActive(active);
                     }};
  return table;
}

std::map<std::string, AnimationBindings::Binding>& Table() {
  static std::map<std::string, AnimationBindings::Binding> table = BuiltIn();
  return table;
}

}  // namespace

// Assigns into the existing map entry, so a Binding pointer that a loaded clip holds stays valid
// and sees the replacement.
void AnimationBindings::Register(const std::string& property, Binding binding) {
  Table()[property] = std::move(binding);
}

const AnimationBindings::Binding* AnimationBindings::Find(const std::string& property) {
  auto it = Table().find(property);
  return it == Table().end() ? nullptr : &it->second;
}

}  // namespace engine
