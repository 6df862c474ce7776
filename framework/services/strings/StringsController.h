#pragma once
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/SystemLanguage.h"
#include "framework/services/strings/StringsModel.h"

namespace VARN {

// Every text the player reads, by key in the current locale. Reached as
// Varn::Service()->Strings. Nothing here throws: a missing text reads as its key.
class StringsController {
 public:
  StringsController();

  StringsModel& Model() { return *_model; }
  const std::string& CurrentLocale() const { return _model->CurrentLocale(); }

  // The text as it stands in the table, placeholders and all.
  std::string Get(const std::string& key) const;
  // The text with {0}, {1}... replaced by `args`; an empty list returns the text as it is.
  // A malformed text or a missing argument shows the unformatted text (warned once per key).
  std::string Get(const std::string& key, const std::vector<std::string>& args) const;
  // Formatting with one empty argument, so "{0}" disappears (a text filled without arguments).
  std::string Get(const std::string& key, std::nullptr_t) const;

  // Stores `locale` and raises OnLocaleChanged when it differs from the current one.
  void ChangeLanguage(const std::string& locale);
  // The locale the language reads (the default locale for one the settings do not list).
  void ChangeLanguage(engine::SystemLanguage systemLanguage);

  // Raised after the locale changed, never for a change to the locale already in use.
  engine::Event<> OnLocaleChanged;

 private:
  std::string Formatted(const std::string& key, const std::vector<std::string>& args) const;
  std::unique_ptr<StringsModel> _model;
};

}  // namespace VARN
