#pragma once
#include "engine/anim/Animator.h"
#include "engine/core/Object.h"
#include "framework/core/root/VARNBehaviour.h"

namespace FENK::Hub::Transit {

// The truck's body: its node is what is shown while the truck's line is hired.
class TransporterVisuals : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "TransporterVisuals"; }
  engine::Ref<engine::Animator> ownAnimator;

  template <class V>
  void Fields(V& v) {
    v("ownAnimator", ownAnimator);
  }

  void SetMoving(bool isMoving);
};

}  // namespace FENK::Hub::Transit
