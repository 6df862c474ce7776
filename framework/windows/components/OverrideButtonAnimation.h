#pragma once
#include "framework/core/root/VARNBehaviour.h"

namespace VARN {

// Gives the button on its node the project's press animation (the animator controller named
// by the window settings' `buttonAnimator`) and its tap sound (a ButtonSound). A button that
// already animates keeps its own animation.
class OverrideButtonAnimation : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "OverrideButtonAnimation"; }

  bool disabledComponent = false;

  template <class V>
  void Fields(V& v) {
    v("disabledComponent", disabledComponent);
  }

 protected:
  void Awake() override;
};

}  // namespace VARN
