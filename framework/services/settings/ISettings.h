#pragma once

namespace VARN {

class ISettings {
 public:
  virtual ~ISettings() = default;
  virtual bool MusicEnabled() const = 0;
  virtual bool SoundEnabled() const = 0;
  virtual bool VibrationEnabled() const = 0;
  // True only while the player's switch is on and the platform lets the game notify.
  virtual bool NotificationEnabled() const = 0;
};

}  // namespace VARN
