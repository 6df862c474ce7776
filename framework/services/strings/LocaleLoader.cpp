/*
 * Keeps a text component showing the string for a key, in whatever locale is current. Start
 * subscribes to locale changes and fills the text once; later fills and locale changes all end in
 * SetText, which reads the table again. A missing service, key or text component leaves the text
 * untouched.
 */
#include "framework/services/strings/LocaleLoader.h"

#include "engine/core/Node.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/strings/StringsController.h"

namespace VARN {
namespace {
StringsController* Strings() {
  VarnService* service = Varn::Service();
  return service ? service->Strings : nullptr;
}
}  // namespace

void LocaleLoader::Start() {
  if (StringsController* strings = Strings()) {
    strings->OnLocaleChanged.Add(this, &LocaleLoader::OnLocaleChanged);
    _subscribed = true;
  }
  Load();
}

void LocaleLoader::OnDestroy() {
  if (!_subscribed) return;
  if (StringsController* strings = Strings())
    strings->OnLocaleChanged.Remove(this, &LocaleLoader::OnLocaleChanged);
  _subscribed = false;
}

void LocaleLoader::Load() {
  // The component is looked up once, even when none is found, so Fill also works before Start.
  if (!_loaded) {
    _text = GetNode()->GetComponent<engine::Text>();
    _loaded = true;
  }
  SetText();
}

void LocaleLoader::Fill(const std::string& newKey) {
  if (!newKey.empty()) key = newKey;
  Load();
}

void LocaleLoader::Fill(const std::string& newKey, std::vector<std::string> newParameters) {
  // Stored before the key is applied, because that call already formats with them.
  parameters = std::move(newParameters);
  Fill(newKey);
}

void LocaleLoader::SetText() {
  if (key.empty() || _text == nullptr) return;
  StringsController* strings = Strings();
  if (strings == nullptr) return;
  _text->text = parameters.empty() ? strings->Get(key, nullptr) : strings->Get(key, parameters);
}

}  // namespace VARN
