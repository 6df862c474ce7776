#pragma once
#include <string>
#include <vector>

#include "engine/platform/SystemLanguage.h"
#include "framework/core/root/VarnDataAsset.h"

namespace VARN {

// Which locale of the strings table each device language reads, at "CustomObjects/LocaleSettings".
// `language` holds the numbers of engine::SystemLanguage (1 English, 2 German, ...).
class LocaleSettings : public VarnDataAsset {
 public:
  struct Item {
    engine::SystemLanguage language = engine::SystemLanguage::Unknown;
    std::string locale;
    template <class V>
    void Fields(V& v) {
      v("language", language);
      v("locale", locale);
    }
  };

  std::string defaultLocale = "en";
  std::vector<Item> items;

  static constexpr const char* RESOURCE_PATH = "CustomObjects/LocaleSettings";
  // Loaded on first use; a missing or broken asset gives English alone (logged).
  static LocaleSettings& Load();

  // The locale of the first item for `systemLanguage`; empty when none lists it.
  std::string GetLocale(engine::SystemLanguage systemLanguage) const;
  // Every locale the game offers: the default first, then the items' in order, once each.
  std::vector<std::string> Locales() const;

  bool Validate(std::string& error) const;

  template <class V>
  void Fields(V& v) {
    v("defaultLocale", defaultLocale);
    v("items", items);
  }
};

}  // namespace VARN
