/*
 * Passes vibration requests to the device after three gates: the settings service must exist, the
 * player must have vibration enabled, and the device must report a motor. A request failing one of
 * them is dropped silently.
 */
#include "framework/services/vibration/VibrationService.h"

#include "engine/platform/Vibrator.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/settings/SettingsController.h"

namespace VARN {

bool VibrationService::HasVibrator() const { return engine::Vibrator::Current().HasVibrator(); }

void VibrationService::Vibrate(int64_t milliseconds) const {
  VarnService* service = Varn::Service();
  if (service == nullptr || service->Settings == nullptr) return;
  if (!service->Settings->Model().VibrationEnabled()) return;
  engine::Vibrator& vibrator = engine::Vibrator::Current();
  if (vibrator.HasVibrator()) vibrator.Vibrate(milliseconds);
}

}  // namespace VARN
