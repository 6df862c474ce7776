#pragma once
#include "engine/core/Event.h"
#include "engine/render/Color.h"

namespace VARN {

// The dimming (and blur) layer behind the window stack.
class IBlackoutOverlap {
 public:
  virtual ~IBlackoutOverlap() = default;
  // Fades in over `fadeDuration` seconds of unscaled time.
  virtual void Show(float fadeDuration) = 0;
  // Fades out from wherever it is, then switches the layer off.
  virtual void Hide(float fadeDuration) = 0;
  // Tints to `color` over `fadeDuration` seconds of game time and switches the blur.
  virtual void UpdateState(engine::Color color, bool blurEnabled, float fadeDuration) = 0;
  // A click on the layer, outside every window.
  engine::Event<> OnClicked;
};

}  // namespace VARN
