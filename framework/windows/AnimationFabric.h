#pragma once
#include <memory>

#include "framework/windows/IWindowAnimation.h"

namespace VARN {

class AnimationFabric {
 public:
  // ScaleXY for ScaleXY, the motionless animation for every other value.
  static std::unique_ptr<IWindowAnimation> GetAnimation(WindowAnimationType type);
};

}  // namespace VARN
