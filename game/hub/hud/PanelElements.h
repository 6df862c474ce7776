#pragma once
#include <functional>
#include <map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Object.h"

namespace FENK::Hub {

// The animated elements of a panel that can be blocked: each plays "Hide" when the panel is
// blocked and "Show" when it is unblocked, and takes input again only once its animation has
// ended while the panel is still unblocked.
class PanelElements {
 public:
  // Enters every element as shown.
  void Start(const std::vector<engine::Ref<engine::Animator>>& elements);
  // Animates every element whose last state differs from `blocked`; `isBlocked` is asked when
  // an element's animation ends.
  void Animate(bool blocked, std::function<bool()> isBlocked);
  // The state last animated for an element (true: hidden).
  bool IsHidden(const engine::Animator* element) const;

 private:
  std::vector<engine::Ref<engine::Animator>> _elements;
  std::map<const engine::Animator*, bool> _elementBlockers;
};

}  // namespace FENK::Hub
