#pragma once
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "framework/core/root/VARNBehaviour.h"

namespace VARN {

// Fills the Text of its node from a strings key and fills it again when the locale changes.
// In templates: {"type": "LocaleLoader", "fields": {"key": "str_ok", "parameters": []}}.
class LocaleLoader : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "LocaleLoader"; }

  std::string key;
  // Arguments of the text's placeholders; none formats with one empty argument.
  std::vector<std::string> parameters;

  // Makes `newKey` the key when it is not empty, then sets the text. Fill("") re-applies.
  void Fill(const std::string& newKey);
  void Fill(const std::string& newKey, std::vector<std::string> newParameters);

  template <class V>
  void Fields(V& v) {
    v("key", key);
    v("parameters", parameters);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Load();
  void SetText();
  void OnLocaleChanged() { SetText(); }

  engine::Text* _text = nullptr;
  bool _loaded = false;
  bool _subscribed = false;
};

}  // namespace VARN
