#include "framework/services/strings/StringsModel.h"

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"

namespace VARN {

StringsModel::StringsModel() : _settings(&LocaleSettings::Load()) {}

void StringsModel::Initialize() {
  SaveComponent<StringsState>::Initialize();
  // The device is asked only while no locale is saved: the first start, or after a reset.
  if (State.CurrentLocale.empty()) State.CurrentLocale = LocaleFromDevice();
  if (VarnCore* core = Varn::Core()) core->Register(this);
}

std::string StringsModel::LocaleFor(engine::SystemLanguage systemLanguage) const {
  std::string locale = _settings->GetLocale(systemLanguage);
  return locale.empty() ? _settings->defaultLocale : locale;
}

std::string StringsModel::LocaleFromDevice() const {
  for (engine::SystemLanguage language : engine::PreferredLanguages()) {
    std::string locale = _settings->GetLocale(language);
    if (!locale.empty()) return locale;
  }
  return _settings->defaultLocale;
}

}  // namespace VARN
