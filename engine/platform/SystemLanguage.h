#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The device's language as the platform reports it. The numbers are stable: content files
// (the language-to-locale list) store them.
enum class SystemLanguage : int32_t {
  Unknown = 0,
  English = 1,
  German = 2,
  French = 3,
  Spanish = 4,
  Italian = 5,
  Portuguese = 6,
  Dutch = 7,
  Polish = 8,
  Russian = 9,
  Ukrainian = 10,
  Turkish = 11,
  Swedish = 12,
  Norwegian = 13,
  Danish = 14,
  Finnish = 15,
  Czech = 16,
  Japanese = 17,
  Korean = 18,
  Chinese = 19,
  Arabic = 20,
};

// An ISO 639-1 language code ("de", "DE", "de_AT" and "de-AT" all give German); Unknown for
// anything not listed above.
SystemLanguage SystemLanguageFromCode(std::string_view code);

// The user's languages, most preferred first, as the platform reports them (SDL's preferred
// locales; on Android the system's language list). Unknown languages are left out; the list
// may be empty. Tests replace the answer with SetPreferredLanguagesOverride.
std::vector<SystemLanguage> PreferredLanguages();
// Replaces what PreferredLanguages reports until the override is cleared.
void SetPreferredLanguagesOverride(std::vector<SystemLanguage> languages);
void ClearPreferredLanguagesOverride();

}  // namespace engine
