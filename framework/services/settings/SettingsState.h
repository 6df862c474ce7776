#pragma once

namespace VARN {

// Saved under "settings": the player's four switches.
struct SettingsState {
  bool MusicEnabled = true;
  bool SoundEnabled = true;
  bool VibrationEnabled = true;
  bool NotificationEnabled = true;
  template <class V>
  void Fields(V& v) {
    v("MusicEnabled", MusicEnabled);
    v("SoundEnabled", SoundEnabled);
    v("VibrationEnabled", VibrationEnabled);
    v("NotificationEnabled", NotificationEnabled);
  }
};

}  // namespace VARN
