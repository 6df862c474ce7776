#include "framework/windows/WindowsSettings.h"

namespace VARN {

bool WindowsSettings::Validate(std::string& error) const {
  // Each pass costs a full sweep over the picture; beyond a few it only smears further.
  if (blurFactor < 0 || blurFactor > MAX_BLUR_FACTOR) {
    error = "blurFactor: must be from 0 to " + std::to_string(MAX_BLUR_FACTOR) + ", got " +
            std::to_string(blurFactor);
    return false;
  }
  return true;
}

}  // namespace VARN
