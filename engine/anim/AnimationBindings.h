#pragma once
#include <array>
#include <functional>
#include <string>

namespace engine {

class Node;

// What a clip curve can animate, by property name. The engine binds "position", "scale",
// "rotation" (Euler degrees) and "active"; the UI toolkit adds "alpha" and "color" and makes
// "position" move a UI element's anchored position.
class AnimationBindings {
 public:
  using Value = std::array<float, 4>;
  struct Binding {
    int components = 1;  // how many of the four values a key carries
    std::function<void(Node&, const Value&)> apply;
  };

  // Replaces an earlier binding of the same name.
  static void Register(const std::string& property, Binding binding);
  // Null when nothing animates `property`.
  static const Binding* Find(const std::string& property);
};

}  // namespace engine
