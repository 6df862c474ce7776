/*
 * Holds the player's settings in a saved record and carries changes to the parts that act on them.
 * Loading repairs an unknown notation. The music and sound setters write the record and then tell
 * the audio service, while the notation setter updates the global formatter and fires the currency
 * triggers. Notification state combines the record with the platform's permission.
 */
#include "framework/services/settings/SettingsModel.h"

#include "engine/platform/NotificationService.h"
#include "framework/core/root/Config.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/triggers/Triggers.h"
#include "framework/services/audio/AudioManager.h"

namespace VARN {

// Without a core the struct's own defaults stand, with all four switches on.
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
  // The record is already written, so the choice is kept even when there is no audio service to
  // tell.
  if (VarnService* service = Varn::Service())
    if (service->Audio != nullptr) service->Audio->SetMusicEnabled(value);
}

void SettingsModel::SetSoundEnabled(bool value) {
  State.SoundEnabled = value;
  if (VarnService* service = Varn::Service())
    if (service->Audio != nullptr) service->Audio->SetSoundEnabled(value);
}

NumberNotation SettingsModel::Notation() const {
  return State.Notation == static_cast<int32_t>(NumberNotation::Scientific)
             ? NumberNotation::Scientific
             : NumberNotation::Compact;
}

void SettingsModel::SetNotation(NumberNotation notation) {
  // Written before the early return because the global notation may already match while the record
  // does not.
  State.Notation = static_cast<int32_t>(notation);
  if (VARNUtilities::Notation() == notation) return;
  // Must precede the triggers, or listeners would format their amounts in the old notation.
  VARNUtilities::SetNotation(notation);
  // Every counter and price listens to its currency's trigger and writes its amount again.
  for (Trigger trigger : {Trigger::SoftCurrencyChanged, Trigger::HardCurrencyChanged,
                          Trigger::CoinsChanged, Trigger::TokensChanged})
    Triggers::Process(trigger, TriggerGroup::Resources);
}

void SettingsModel::RepairLoadedState(SettingsState& state, std::vector<std::string>& repairs) {
  if (state.Notation == static_cast<int32_t>(NumberNotation::Compact) ||
      state.Notation == static_cast<int32_t>(NumberNotation::Scientific))
    return;
  // The message needs the unknown value, so it is built before the overwrite.
  repairs.push_back("Notation " + std::to_string(state.Notation) + " is unknown; letters are used");
  state.Notation = static_cast<int32_t>(NumberNotation::Compact);
}

bool SettingsModel::AreNotificationsEnabled() {
  return engine::NotificationService::AreNotificationsEnabled();
}

bool SettingsModel::AreNotificationsEnabled(const std::string& channelId) {
  return engine::NotificationService::AreNotificationsEnabled(channelId);
}

}  // namespace VARN
