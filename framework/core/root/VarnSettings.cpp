/*
 * Supplies the settings asset, or one shared set of member defaults when none loads, and checks
 * settings for values out of range.
 */
#include "framework/core/root/VarnSettings.h"

#include "engine/assets/Resources.h"

namespace VARN {

VarnSettings& VarnSettings::Instance() {
  if (auto* loaded = engine::Resources::Load<VarnSettings>(RESOURCE_PATH)) return *loaded;
  static VarnSettings defaults;
  return defaults;
}

bool VarnSettings::Validate(std::string& error) const {
  // Written as a negation so that NaN is refused along with zero and negatives.
  if (!(CustomTimeUpdate > 0)) {
    error = "CustomTimeUpdate: must be a positive number of seconds";
    return false;
  }
  if (StartSceneName.empty()) {
    error = "StartSceneName: must name a scene";
    return false;
  }
  return true;
}

}  // namespace VARN
