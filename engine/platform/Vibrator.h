#pragma once
#include <cstdint>
#include <memory>

namespace engine {

// The device's vibration motor. The platform installs one at first use: on a desktop SDL's
// haptic devices (a game pad with rumble), none on most machines; Android brings its own
// behind the same interface. Tests install a double with SetCurrent.
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  virtual bool HasVibrator() = 0;
  // Vibrates for `milliseconds`; does nothing without a motor.
  virtual void Vibrate(int64_t milliseconds) = 0;

  // The installed vibrator (the platform's when none was set).
  static Vibrator& Current();
  // Null goes back to the platform's.
  static void SetCurrent(Vibrator* vibrator);
};

// The desktop vibrator over SDL's haptic API: the first haptic device that can rumble, opened
// on first use. Without one HasVibrator is false and Vibrate does nothing.
class SdlHapticVibrator : public Vibrator {
 public:
  ~SdlHapticVibrator() override;
  bool HasVibrator() override;
  void Vibrate(int64_t milliseconds) override;

 private:
  void Open();
  bool _opened = false;
  bool _subsystem = false;
  void* _haptic = nullptr;  // SDL_Haptic*
};

}  // namespace engine
