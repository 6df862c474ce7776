/*
 * Resolves the global settings and their switches so that callers get a usable object in every
 * case: the loaded asset, or one default instance kept for the whole process.
 */
#include "framework/core/root/GlobalSettings.h"

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"

namespace VARN {

const VARN::Config& GlobalSettings::Config() const {
  if (auto* loaded = config.Get()) return *loaded;
  static VARN::Config defaults;
  return defaults;
}

GlobalSettings& GlobalSettings::Load() {
  if (auto* loaded = engine::Resources::Load<GlobalSettings>(RESOURCE_PATH)) return *loaded;
  static GlobalSettings defaults;
  return defaults;
}

// Before the core exists, as during its own construction, the value comes from the asset directly.
int32_t GlobalSettings::ProjectAccuracy() {
  if (VarnCore* core = Varn::Core(); core != nullptr && core->Settings() != nullptr)
    return core->Settings()->Accuracy();
  return Load().Accuracy();
}

// Stops at the first problem and leaves error untouched on success. Accuracy 9 gives
// 1,000,000,000, which fits below 2,147,483,647; 10 would not.
bool GlobalSettings::Validate(std::string& error) const {
  // The scale factor 10^accuracy must fit a 32-bit integer.
  if (accuracy < 0 || accuracy > 9) {
    error = "accuracy: must be from 0 to 9, is " + std::to_string(accuracy);
    return false;
  }
  if (config.path.empty()) {
    error = "config: must name the configuration asset";
    return false;
  }
  return true;
}

}  // namespace VARN
