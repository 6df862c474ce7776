/*
 * Builds the player-facing services and offers each through a plain pointer. Those that are
 * components are added to the root node, which owns them; the others are held by unique_ptr, and
 * their public pointers are valid only as long as this object. Varn::Service() returns null while
 * the constructor runs, so a service can't reach its siblings that way yet. ApplySettings is a
 * separate step after construction.
 */
#include "framework/core/root/VarnService.h"

#include "framework/core/helpers/VARNUtilities.h"
#include "framework/services/audio/AudioManager.h"
#include "framework/services/backbutton/BackButton.h"
#include "framework/services/debug/DebugTools.h"
#include "framework/services/gdpr/GDPRController.h"
#include "framework/services/notifications/LocalNotificationsManager.h"
#include "framework/services/rateus/RateUsController.h"
#include "framework/services/settings/SettingsController.h"
#include "framework/services/statistic/MStatistic.h"
#include "framework/services/strings/StringsController.h"
#include "framework/services/vibration/VibrationService.h"
#include "framework/windows/SaveNotices.h"
#include "framework/windows/WindowsManager.h"

namespace VARN {

VarnService::VarnService(engine::Node* root) : _root(root) {
  // Without a root, Notifications, Windows and Audio stay null while the other services are still
  // created.
  if (_root != nullptr) {
    Notifications = _root->AddComponent<LocalNotificationsManager>();
    Windows = _root->AddComponent<WindowsManager>();
    _root->AddComponent<SaveNotices>();
  }
  _vibration = std::make_unique<VibrationService>();
  Vibration = _vibration.get();
  if (_root != nullptr) Audio = _root->AddComponent<AudioManager>();
  _backButton = std::make_unique<BackButton>();
  BackButtonService = _backButton.get();
  _debug = std::make_unique<DebugTools>(_root);
  Debug = _debug.get();
  _strings = std::make_unique<StringsController>();
  Strings = _strings.get();
  _statistic = std::make_unique<MStatistic>();
  // Init and Start run before the slot is filled, so callers see Statistic only once it has
  // started.
  _statistic->Init();
  _statistic->Start();
  Statistic = _statistic.get();
  _gdpr = std::make_unique<GDPRController>();
  GDPR = _gdpr.get();
  _rateUs = std::make_unique<RateUsController>();
  RateUs = _rateUs.get();
  _settings = std::make_unique<SettingsController>();
  Settings = _settings.get();
}

void VarnService::ApplySettings() {
  if (Settings == nullptr) return;
  // Notation is set before the audio check, so it takes effect even when there is no audio
  // service.
  VARNUtilities::SetNotation(Settings->Writable().Notation());
  if (Audio == nullptr) return;
  Audio->SetMusicEnabled(Settings->Model().MusicEnabled());
  Audio->SetSoundEnabled(Settings->Model().SoundEnabled());
}

VarnService::~VarnService() {
  // The audio component belongs to the root node, which outlives this container only in
  // tests; the other services are ours.
  Audio = nullptr;
}

}  // namespace VARN
