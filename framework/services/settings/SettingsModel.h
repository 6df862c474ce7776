#pragma once
#include <string>

#include "framework/core/helpers/VARNUtilities.h"
#include "framework/core/save/SaveComponent.h"
#include "framework/services/settings/ISettings.h"
#include "framework/services/settings/SettingsState.h"

namespace VARN {

// The player's switches, read from the record at every call. Music and sound are passed on
// to the audio service when written.
class SettingsModel : public SaveComponent<SettingsState>, public ISettings {
 public:
  std::string ComponentName() const override { return "settings"; }
  // The configuration's defaults.
  SettingsState CreateDefaultState() override;
  // Loads "settings", then joins the core's dependent components.
  void Initialize() override;

  bool MusicEnabled() const override { return State.MusicEnabled; }
  bool SoundEnabled() const override { return State.SoundEnabled; }
  bool VibrationEnabled() const override { return State.VibrationEnabled; }
  bool NotificationEnabled() const override;
  // The player's own choice, whatever the system allows.
  bool NotificationChosen() const { return State.NotificationEnabled; }
  void SetMusicEnabled(bool value);
  void SetSoundEnabled(bool value);
  void SetVibrationEnabled(bool value) { State.VibrationEnabled = value; }
  void SetNotificationEnabled(bool value) { State.NotificationEnabled = value; }

  NumberNotation Notation() const;
  // Writes money in `notation` from now on and has every shown amount written again.
  void SetNotation(NumberNotation notation);

  void SwitchMusicState() { SetMusicEnabled(!MusicEnabled()); }
  void SwitchSoundState() { SetSoundEnabled(!SoundEnabled()); }
  void SwitchVibrationState() { SetVibrationEnabled(!VibrationEnabled()); }
  void SwitchNotificationState() { SetNotificationEnabled(!NotificationEnabled()); }

  static bool AreNotificationsEnabled();

 protected:
  // A notation the game does not know reads as the game's letters.
  void RepairLoadedState(SettingsState& state, std::vector<std::string>& repairs) override;

 public:
  static bool AreNotificationsEnabled(const std::string& channelId);
};

}  // namespace VARN
