#include "framework/services/settings/SettingsModel.h"

#include "engine/platform/NotificationService.h"
#include "framework/core/root/Config.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/audio/AudioManager.h"

namespace VARN {

SettingsState SettingsModel::CreateDefaultState() {
  SettingsState state;
  if (VarnCore* core = Varn::Core()) {
    const VARN::Config& config = core->Config();
    state.MusicEnabled = config.MusicEnabled();
    state.SoundEnabled = config.SoundEnabled();
    state.VibrationEnabled = config.VibrationEnabled();
    state.NotificationEnabled = config.NotificationEnabled();
  }
  return state;
}

void SettingsModel::Initialize() {
  SaveComponent<SettingsState>::Initialize();
  if (VarnCore* core = Varn::Core()) core->Register(this);
}

bool SettingsModel::NotificationEnabled() const {
  return State.NotificationEnabled && AreNotificationsEnabled();
}

void SettingsModel::SetMusicEnabled(bool value) {
  State.MusicEnabled = value;
  if (VarnService* service = Varn::Service())
    if (service->Audio != nullptr) service->Audio->SetMusicEnabled(value);
}

void SettingsModel::SetSoundEnabled(bool value) {
  State.SoundEnabled = value;
  if (VarnService* service = Varn::Service())
    if (service->Audio != nullptr) service->Audio->SetSoundEnabled(value);
}

bool SettingsModel::AreNotificationsEnabled() {
  return engine::NotificationService::AreNotificationsEnabled();
}

bool SettingsModel::AreNotificationsEnabled(const std::string& channelId) {
  return engine::NotificationService::AreNotificationsEnabled(channelId);
}

}  // namespace VARN
