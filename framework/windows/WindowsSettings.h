#pragma once
#include <cstdint>
#include <string>

#include "engine/render/Color.h"
#include "engine/ui/UiFields.h"
#include "framework/core/root/VarnDataAsset.h"

namespace VARN {

// Project-wide window settings, the data asset at "CustomObjects/WindowsSettings".
class WindowsSettings : public VarnDataAsset {
 public:
  static constexpr const char* RESOURCE_PATH = "CustomObjects/WindowsSettings";

  // Animator controller that OverrideButtonAnimation gives buttons (press and release).
  std::string buttonAnimator;
  engine::Color defaultBlackoutColor = engine::Color::Hex(0x0E1A2B, 0.55f);
  bool blurEnabled = true;
  // Averaging passes of the blur behind windows; each pass is two blits.
  int32_t blurFactor = 3;
  // Camera layers the blur takes its picture of.
  uint32_t layerMask = 0xFFFFFFFFu;

  template <class V>
  void Fields(V& v) {
    v("buttonAnimator", buttonAnimator);
    v("defaultBlackoutColor", defaultBlackoutColor);
    v("blurEnabled", blurEnabled);
    v("blurFactor", blurFactor);
    v("layerMask", layerMask);
  }
  bool Validate(std::string& error) const;
  static constexpr int32_t MAX_BLUR_FACTOR = 16;
};

}  // namespace VARN
