#pragma once
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/core/root/VarnDataAsset.h"

namespace VARN {

// The strings table at "CustomObjects/Strings": per key one text per locale. The format and
// how to add keys are described in assets/CustomObjects/README.md.
class StringsDb : public VarnDataAsset {
 public:
  struct Item {
    std::string LocaleKey;
    std::string Value;
    template <class V>
    void Fields(V& v) {
      v("LocaleKey", LocaleKey);
      v("Value", Value);
    }
  };
  struct StringData {
    std::string Id;
    std::vector<Item> Items;
    template <class V>
    void Fields(V& v) {
      v("Id", Id);
      v("Items", Items);
    }
  };

  std::vector<StringData> Strings;

  static constexpr const char* RESOURCE_PATH = "CustomObjects/Strings";
  // Loaded on first use (again after the resources were cleared). A table that cannot be read
  // is reported once and reads as empty, so every text shows its key.
  static StringsDb& Instance();

  // The text, or the key itself (with one warning per key and locale) when the key is not in
  // the table, the locale has no item for it or the text is empty. A copy: the key a caller
  // passes may be a temporary.
  std::string GetString(const std::string& key, const std::string& locale) const;
  // True when GetString would find a text.
  bool HasString(const std::string& key, const std::string& locale) const;
  // Appends an entry with no texts (content editing) and returns it.
  StringData& AddString(const std::string& id);

  // What is wrong with the table for these locales, one line per problem naming the key and
  // the locale: a key missing in a locale, a duplicate key or locale item, a malformed
  // placeholder, placeholders that differ between locales, a key not written "str_...".
  std::vector<std::string> Check(const std::vector<std::string>& locales) const;

  template <class V>
  void Fields(V& v) {
    v("Strings", Strings);
  }

 private:
  const StringData* Find(const std::string& key) const;
  // First entry per key; built on first lookup, since the reader fills Strings in place.
  mutable std::unordered_map<std::string, size_t> _index;
  mutable size_t _indexed = 0;
  mutable std::set<std::pair<std::string, std::string>> _warned;
};

}  // namespace VARN
