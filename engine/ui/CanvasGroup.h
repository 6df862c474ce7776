#pragma once
#include "engine/core/Component.h"

namespace engine {

// Settings for a whole UI subtree: `alpha` multiplies the opacity of everything below,
// `interactable` false makes every control below inert, `blocksRaycasts` false lets the
// pointer pass through the subtree's graphics to what lies under them. Nested groups
// combine unless `ignoreParentGroups`.
class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  template <class V>
  void Fields(V& v) {
    v("alpha", alpha);
    v("interactable", interactable);
    v("blocksRaycasts", blocksRaycasts);
    v("ignoreParentGroups", ignoreParentGroups);
  }
  std::string TypeName() const override { return "CanvasGroup"; }
};

}  // namespace engine
