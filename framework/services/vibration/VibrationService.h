#pragma once
#include <cstdint>

namespace VARN {

// Short and long vibrations, when the player allows them and the device has a motor.
// Reached as Varn::Service()->Vibration.
class VibrationService {
 public:
  static constexpr int64_t SHORT_MILLISECONDS = 50;
  static constexpr int64_t LONG_MILLISECONDS = 200;

  bool HasVibrator() const;
  void VibrateShort() const { Vibrate(SHORT_MILLISECONDS); }
  void VibrateLong() const { Vibrate(LONG_MILLISECONDS); }

 private:
  void Vibrate(int64_t milliseconds) const;
};

}  // namespace VARN
