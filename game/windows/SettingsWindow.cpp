/*
 * Connects the settings window's controls to the settings and strings services. Initialize gives
 * the switchers a getter and a flip function, hooks the two choice buttons and draws their labels.
 * A choice button changes its service and then calls ShowChoices, which reads the labels back from
 * the services rather than from any copy held here. Closed triggers the save.
 */
#include "game/windows/SettingsWindow.h"

#include <algorithm>

#include "framework/core/helpers/VARNUtilities.h"
#include "framework/core/root/GlobalSettings.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/settings/SettingsController.h"
#include "framework/services/strings/LocaleSettings.h"
#include "framework/services/strings/StringsController.h"

namespace FENK {
namespace {
VARN::SettingsController* Settings() {
  VARN::VarnService* service = VARN::Varn::Service();
  return service != nullptr ? service->Settings : nullptr;
}
VARN::StringsController* Strings() {
  VARN::VarnService* service = VARN::Varn::Service();
  return service != nullptr ? service->Strings : nullptr;
}
}  // namespace

void SettingsWindow::Initialize(const std::any& data) {
  BaseWindow::Initialize(data);
  VARN::SettingsController* settings = Settings();
  if (settings == nullptr) return;
  // A switcher absent from the template is skipped. The functions passed on hold the raw
  // controller pointer, so the controller must outlive the switchers that keep them.
  auto bind = [](Switcher* switcher, std::function<bool()> get, std::function<void()> flip) {
    if (switcher != nullptr) switcher->SetData(std::move(get), std::move(flip));
  };
  bind(
      music.Get(), [settings] { return settings->Model().MusicEnabled(); },
      [settings] { settings->SwitchMusicState(); });
  bind(
      sounds.Get(), [settings] { return settings->Model().SoundEnabled(); },
      [settings] { settings->SwitchSoundState(); });
  bind(
      vibration.Get(), [settings] { return settings->Model().VibrationEnabled(); },
      [settings] { settings->SwitchVibrationState(); });
  bind(
      notifications.Get(), [settings] { return settings->Writable().NotificationChosen(); },
      [settings] { settings->SwitchNotificationState(); });
  if (auto* button = languageButton.Get()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &SettingsWindow::NextLanguage);
  }
  if (auto* button = notationButton.Get()) {
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(this, &SettingsWindow::SwitchNotation);
  }
  ShowChoices();
}

void SettingsWindow::NextLanguage() {
  VARN::StringsController* strings = Strings();
  if (strings == nullptr) return;
  const std::vector<std::string> locales = VARN::LocaleSettings::Load().Locales();
  if (locales.empty()) return;
  auto it = std::find(locales.begin(), locales.end(), strings->CurrentLocale());
  // The step wraps round: with three locales, index 2 leads to (2 + 1) % 3 = 0. A current locale
  // missing from the list also leads to the first one, and a single locale leads back to itself.
  const size_t next =
      it == locales.end() ? 0 : (std::distance(locales.begin(), it) + 1) % locales.size();
  strings->ChangeLanguage(locales[next]);
  ShowChoices();
}

void SettingsWindow::SwitchNotation() {
  VARN::SettingsController* settings = Settings();
  if (settings == nullptr) return;
  auto& model = settings->Writable();
  model.SetNotation(model.Notation() == VARN::NumberNotation::Compact
                        ? VARN::NumberNotation::Scientific
                        : VARN::NumberNotation::Compact);
  // The sample is formatted anew, so the label shows the notation just chosen.
  ShowChoices();
}

std::string SettingsWindow::NotationSample() {
  // 1.23 * 10^15 in whole units, stored at the project's accuracy.
  const int32_t accuracy = VARN::GlobalSettings::ProjectAccuracy();
  // Stored amounts carry extra decimal digits, as many as the accuracy. With an accuracy of 2 this
  // is 123 * 10^15, which stands for 1.23 * 10^15 once those two digits are taken off; the
  // exponent grows with the accuracy, so the sample reads the same at any setting.
  const engine::BigInteger sample =
      engine::BigInteger(123) *
      engine::BigInteger::Pow(engine::BigInteger(10), static_cast<uint32_t>(13 + accuracy));
  return VARN::VARNUtilities::GetFormatLargeNumber(sample, accuracy);
}

void SettingsWindow::ShowChoices() {
  // The language's name is looked up in the current locale's own table, under a key built from its
  // code. A missing label or strings service leaves the notation label unaffected.
  if (auto* label = languageLabel.Get())
    if (VARN::StringsController* strings = Strings())
      label->text = strings->Get("str_language_" + strings->CurrentLocale());
  if (auto* label = notationLabel.Get()) label->text = NotationSample();
}

void SettingsWindow::Closed() {
  // The choices must survive a kill right after the window closed.
  if (VARN::VarnCore* core = VARN::Varn::Core()) core->Save(true, false);
  BaseWindow::Closed();
}

}  // namespace FENK
