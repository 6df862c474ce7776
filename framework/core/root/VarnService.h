#pragma once
#include <memory>

#include "engine/core/Node.h"

namespace VARN {

class LocalNotificationsManager;
class IWindowsManager;
class VibrationService;
class AudioManager;
class BackButton;
class DebugTools;
class StringsController;
class IStatistic;
class MStatistic;
class GDPRController;
class RateUsController;
class SettingsController;

// The player-facing services, created once per process in this order. A slot stays null until
// its service exists; every caller checks.
class VarnService {
 public:
  explicit VarnService(engine::Node* root);
  ~VarnService();
  // Puts the saved music and sound switches into the audio service.
  void ApplySettings();

  LocalNotificationsManager* Notifications = nullptr;
  IWindowsManager* Windows = nullptr;
  VibrationService* Vibration = nullptr;
  AudioManager* Audio = nullptr;
  BackButton* BackButtonService = nullptr;
  DebugTools* Debug = nullptr;
  StringsController* Strings = nullptr;
  IStatistic* Statistic = nullptr;
  GDPRController* GDPR = nullptr;
  RateUsController* RateUs = nullptr;
  SettingsController* Settings = nullptr;

 private:
  engine::Node* _root;
  std::unique_ptr<VibrationService> _vibration;
  std::unique_ptr<BackButton> _backButton;
  std::unique_ptr<StringsController> _strings;
  std::unique_ptr<MStatistic> _statistic;
  std::unique_ptr<DebugTools> _debug;
  std::unique_ptr<SettingsController> _settings;
  std::unique_ptr<GDPRController> _gdpr;
  std::unique_ptr<RateUsController> _rateUs;
};

}  // namespace VARN
