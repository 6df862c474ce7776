/*
 * Turns locale codes into SystemLanguage values and builds the user's preference list from SDL. An
 * override held for the whole process takes the place of SDL's answer until it is cleared.
 */
#include "engine/platform/SystemLanguage.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <utility>

namespace engine {
namespace {

// Being optional, it tells an override with an empty list, which is reported as it is, from no
// override at all.
std::optional<std::vector<SystemLanguage>>& Override() {
  static std::optional<std::vector<SystemLanguage>> languages;
  return languages;
}

constexpr std::pair<std::string_view, SystemLanguage> CODES[] = {
    {"en", SystemLanguage::English},   {"de", SystemLanguage::German},
    {"fr", SystemLanguage::French},    {"es", SystemLanguage::Spanish},
    {"it", SystemLanguage::Italian},   {"pt", SystemLanguage::Portuguese},
    {"nl", SystemLanguage::Dutch},     {"pl", SystemLanguage::Polish},
    {"ru", SystemLanguage::Russian},   {"uk", SystemLanguage::Ukrainian},
    {"tr", SystemLanguage::Turkish},   {"sv", SystemLanguage::Swedish},
    {"nb", SystemLanguage::Norwegian}, {"nn", SystemLanguage::Norwegian},
    {"no", SystemLanguage::Norwegian}, {"da", SystemLanguage::Danish},
    {"fi", SystemLanguage::Finnish},   {"cs", SystemLanguage::Czech},
    {"ja", SystemLanguage::Japanese},  {"ko", SystemLanguage::Korean},
    {"zh", SystemLanguage::Chinese},   {"ar", SystemLanguage::Arabic},
};

}  // namespace

SystemLanguage SystemLanguageFromCode(std::string_view code) {
  // Cuts off region, script and encoding: "pt-BR" becomes "pt". Without a separator the result is
  // npos, and substr then takes the whole code. "C" is too short and gives Unknown.
  size_t end = code.find_first_of("_-.@");
  std::string_view language = code.substr(0, end);
  if (language.size() < 2 || language.size() > 3) return SystemLanguage::Unknown;
  std::string lower(language);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Three-letter codes pass the length check but match nothing here, so they end as Unknown.
  for (const auto& [name, value] : CODES)
    if (name == lower) return value;
  return SystemLanguage::Unknown;
}

std::vector<SystemLanguage> PreferredLanguages() {
  if (Override()) return *Override();
  std::vector<SystemLanguage> languages;
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (locales == nullptr) return languages;
  // SDL ends the array with an entry whose language is null, and the array is a single allocation,
  // released by one SDL_free.
  for (SDL_Locale* l = locales; l->language != nullptr; ++l) {
    SystemLanguage language = SystemLanguageFromCode(l->language);
    if (language == SystemLanguage::Unknown) continue;
    // Keeps the first, most preferred place: "nb" followed by "nn" gives Norwegian once.
    if (std::find(languages.begin(), languages.end(), language) == languages.end())
      languages.push_back(language);
  }
  SDL_free(locales);
  return languages;
}

void SetPreferredLanguagesOverride(std::vector<SystemLanguage> languages) {
  Override() = std::move(languages);
}

void ClearPreferredLanguagesOverride() { Override().reset(); }

}  // namespace engine
