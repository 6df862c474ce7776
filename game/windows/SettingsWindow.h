#pragma once

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/services/settings/SettingsSwitcher.h"
#include "framework/windows/BaseWindow.h"

namespace FENK {

// The player's settings: music, sounds, vibration and reminders on or off, the language (each
// locale of the strings table in turn) and how money is written. Every change applies at once;
// closing the window writes the settings to the store.
class SettingsWindow : public VARN::BaseWindow {
 public:
  std::string TypeName() const override { return "SettingsWindow"; }
  static constexpr const char* NAME = "SettingsWindow";
  using Switcher = VARN::Settings::UI::SettingsSwitcher;

  engine::Ref<Switcher> music;
  engine::Ref<Switcher> sounds;
  engine::Ref<Switcher> vibration;
  engine::Ref<Switcher> notifications;
  engine::Ref<engine::Button> languageButton;
  engine::Ref<engine::Text> languageLabel;
  engine::Ref<engine::Button> notationButton;
  engine::Ref<engine::Text> notationLabel;

  template <class V>
  void Fields(V& v) {
    BaseWindow::Fields(v);
    v("music", music);
    v("sounds", sounds);
    v("vibration", vibration);
    v("notifications", notifications);
    v("languageButton", languageButton);
    v("languageLabel", languageLabel);
    v("notationButton", notationButton);
    v("notationLabel", notationLabel);
  }

  void Initialize(const std::any& data) override;
  void Closed() override;

  void NextLanguage();
  void SwitchNotation();
  // An amount that shows the notation: 1,23aa or 1.23e15.
  static std::string NotationSample();

 private:
  void ShowChoices();
};

}  // namespace FENK
