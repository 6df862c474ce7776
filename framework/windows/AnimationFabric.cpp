/*
 * Chooses the animation object for a window; a type without an animation of its own gets the
 * motionless one, so callers never receive null.
 */
#include "framework/windows/AnimationFabric.h"

#include "framework/windows/AnimationScaleXY.h"

namespace VARN {

std::unique_ptr<IWindowAnimation> AnimationFabric::GetAnimation(WindowAnimationType type) {
  if (type == WindowAnimationType::ScaleXY) return std::make_unique<AnimationScaleXY>();
  return std::make_unique<AnimationEmpty>();
}

}  // namespace VARN
