/*
 * Looks up texts in the current locale, formats them and switches the locale. The model holds the
 * locale and StringsDb the texts; each lookup reads both afresh, so a switch takes effect at the
 * next Get.
 */
#include "framework/services/strings/StringsController.h"

#include <set>

#include "engine/log/Log.h"
#include "framework/services/strings/CompositeFormat.h"
#include "framework/services/strings/StringsDb.h"

namespace VARN {

StringsController::StringsController() : _model(std::make_unique<StringsModel>()) {
  _model->Initialize();
}

std::string StringsController::Get(const std::string& key) const {
  return StringsDb::Instance().GetString(key, _model->CurrentLocale());
}

std::string StringsController::Formatted(const std::string& key,
                                         const std::vector<std::string>& args) const {
  const std::string text = Get(key);
  std::string out;
  std::string problem;
  // On failure the raw text is returned, placeholders included, and the key and locale pair is
  // remembered so that repeated lookups do not flood the log.
  if (CompositeFormat::Format(text, args, out, &problem)) return out;
  static std::set<std::pair<std::string, std::string>> warned;
  if (warned.emplace(key, _model->CurrentLocale()).second)
    engine::Log::Warning("Text with key " + key + " in locale " + _model->CurrentLocale() +
                         " cannot be formatted: " + problem);
  return text;
}

std::string StringsController::Get(const std::string& key,
                                   const std::vector<std::string>& args) const {
  if (args.empty()) return Get(key);
  return Formatted(key, args);
}

std::string StringsController::Get(const std::string& key, std::nullptr_t) const {
  // One empty argument turns "Hi {0}" into "Hi ", while a text using {1} still fails and is shown
  // raw.
  static const std::vector<std::string> ONE_EMPTY{std::string()};
  return Formatted(key, ONE_EMPTY);
}

void StringsController::ChangeLanguage(const std::string& locale) {
  if (locale == _model->CurrentLocale()) return;
  // Stored before the event, since listeners read the texts again while it is raised.
  _model->SetCurrentLocale(locale);
  OnLocaleChanged.Invoke();
}

void StringsController::ChangeLanguage(engine::SystemLanguage systemLanguage) {
  ChangeLanguage(_model->LocaleFor(systemLanguage));
}

}  // namespace VARN
