#pragma once
#include <memory>

#include "framework/services/settings/SettingsModel.h"

namespace VARN {

// Reached as Varn::Service()->Settings. Changes are written with the core's next save.
class SettingsController {
 public:
  SettingsController();

  const ISettings& Model() const { return *_model; }
  SettingsModel& Writable() { return *_model; }

  void SwitchMusicState() { _model->SwitchMusicState(); }
  void SwitchSoundState() { _model->SwitchSoundState(); }
  void SwitchVibrationState() { _model->SwitchVibrationState(); }
  void SwitchNotificationState() { _model->SwitchNotificationState(); }

 private:
  std::unique_ptr<SettingsModel> _model;
};

}  // namespace VARN
