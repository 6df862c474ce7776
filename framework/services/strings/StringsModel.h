#pragma once
#include <string>

#include "engine/platform/SystemLanguage.h"
#include "framework/core/save/SaveComponent.h"
#include "framework/services/strings/LocaleSettings.h"
#include "framework/services/strings/StringsState.h"

namespace VARN {

class StringsModel : public SaveComponent<StringsState> {
 public:
  StringsModel();

  std::string ComponentName() const override { return "strings"; }
  StringsState CreateDefaultState() override { return {}; }
  // Loads "strings"; without a saved locale picks one from the device's languages; then
  // joins the core's dependent components.
  void Initialize() override;

  const LocaleSettings& Settings() const { return *_settings; }
  const std::string& CurrentLocale() const { return State.CurrentLocale; }
  void SetCurrentLocale(const std::string& locale) { State.CurrentLocale = locale; }
  // The locale `systemLanguage` reads; the default locale when the settings do not list it.
  std::string LocaleFor(engine::SystemLanguage systemLanguage) const;
  // The first of the device's preferred languages that the settings list, else the default.
  std::string LocaleFromDevice() const;

 private:
  LocaleSettings* _settings;
};

}  // namespace VARN
