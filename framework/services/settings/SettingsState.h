#pragma once
#include <cstdint>

namespace VARN {

// Saved under "settings": the player's four switches and the number notation.
struct SettingsState {
  bool MusicEnabled = true;
  bool SoundEnabled = true;
  bool VibrationEnabled = true;
  bool NotificationEnabled = true;
  // How money is written (VARN::NumberNotation).
  int32_t Notation = 0;
  template <class V>
  void Fields(V& v) {
    v("MusicEnabled", MusicEnabled);
    v("SoundEnabled", SoundEnabled);
    v("VibrationEnabled", VibrationEnabled);
    v("NotificationEnabled", NotificationEnabled);
    v("Notation", Notation);
  }
};

}  // namespace VARN
