/*
 * Maps device languages to the locales of the strings table and lists the locales on offer. The
 * settings come from a resource, or from a default object registered under the same path when
 * loading fails.
 */
#include "framework/services/strings/LocaleSettings.h"

#include <algorithm>
#include <memory>

#include "engine/assets/Resources.h"

namespace VARN {

LocaleSettings& LocaleSettings::Load() {
  if (auto* settings = engine::Resources::Load<LocaleSettings>(RESOURCE_PATH)) return *settings;
  // Kept under the path so the failure is reported once, not at every lookup.
  auto fallback = std::make_shared<LocaleSettings>();
  engine::Resources::Provide<LocaleSettings>(RESOURCE_PATH, fallback);
  return *fallback;
}

std::string LocaleSettings::GetLocale(engine::SystemLanguage systemLanguage) const {
  for (const auto& item : items)
    if (item.language == systemLanguage) return item.locale;
  return {};
}

// The default goes in first and repeats are dropped: default "en" with items "de", "en", "de"
// gives "en", "de".
std::vector<std::string> LocaleSettings::Locales() const {
  std::vector<std::string> locales;
  auto add = [&](const std::string& l) {
    if (!l.empty() && std::find(locales.begin(), locales.end(), l) == locales.end())
      locales.push_back(l);
  };
  add(defaultLocale);
  for (const auto& item : items) add(item.locale);
  return locales;
}

// Stops at the first problem, so `error` names one field, such as items[1].locale, and is
// untouched on success.
bool LocaleSettings::Validate(std::string& error) const {
  if (defaultLocale.empty()) {
    error = "defaultLocale: must not be empty";
    return false;
  }
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].locale.empty()) {
      error = "items[" + std::to_string(i) + "].locale: must not be empty";
      return false;
    }
  }
  return true;
}

}  // namespace VARN
