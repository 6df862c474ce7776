/*
 * Serves texts by key and locale from a table loaded as a resource, and checks that table for
 * content errors. Lookups go through an index from key to position that grows lazily as entries
 * are appended. A failed lookup gives back the key, so callers always have something to show.
 * Check walks the entries directly, without the index, and only gathers problems.
 */
#include "framework/services/strings/StringsDb.h"

#include <map>
#include <memory>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "framework/services/strings/CompositeFormat.h"

namespace VARN {

// Each call asks the resources again instead of caching a pointer. After a failed load an empty
// table is provided under the path, so later calls find that one.
StringsDb& StringsDb::Instance() {
  if (auto* db = engine::Resources::Load<StringsDb>(RESOURCE_PATH)) return *db;
  auto empty = std::make_shared<StringsDb>();
  engine::Resources::Provide<StringsDb>(RESOURCE_PATH, empty);
  return *empty;
}

const StringsDb::StringData* StringsDb::Find(const std::string& key) const {
  // Entries appended since the last lookup join the index; the first entry of a key wins.
  for (; _indexed < Strings.size(); ++_indexed) _index.emplace(Strings[_indexed].Id, _indexed);
  auto it = _index.find(key);
  return it == _index.end() ? nullptr : &Strings[it->second];
}

bool StringsDb::HasString(const std::string& key, const std::string& locale) const {
  if (const StringData* entry = Find(key))
    for (const Item& item : entry->Items)
      if (item.LocaleKey == locale) return !item.Value.empty();
  return false;
}

std::string StringsDb::GetString(const std::string& key, const std::string& locale) const {
  if (const StringData* entry = Find(key)) {
    for (const Item& item : entry->Items) {
      if (item.LocaleKey != locale) continue;
      if (!item.Value.empty()) return item.Value;
      // The first item for the locale decides: an empty one ends the search and counts as a
      // missing text.
      break;
    }
  }
  if (_warned.emplace(key, locale).second)
    engine::Log::Warning("No text with key " + key + " in locale " + locale);
  return key;
}

// The reference is good only until the next entry is appended, which may reallocate Strings.
StringsDb::StringData& StringsDb::AddString(const std::string& id) {
  Strings.push_back(StringData{id, {}});
  return Strings.back();
}

namespace {
constexpr int MALFORMED = -3;  // placeholders unknown; compared with nothing
}  // namespace

std::vector<std::string> StringsDb::Check(const std::vector<std::string>& locales) const {
  std::vector<std::string> problems;
  std::map<std::string, size_t> firstOf;
  for (size_t i = 0; i < Strings.size(); ++i) {
    const StringData& entry = Strings[i];
    const std::string where = "strings[" + std::to_string(i) + "] \"" + entry.Id + "\"";
    if (entry.Id.rfind("str_", 0) != 0) problems.push_back(where + ": key must begin with str_");
    auto [it, fresh] = firstOf.emplace(entry.Id, i);
    if (!fresh) {
      problems.push_back(where + ": duplicate key (first at strings[" + std::to_string(it->second) +
                         "])");
      // Lookups never reach a repeated key, so its texts are not checked.
      continue;
    }
    std::map<std::string, int> highestByLocale;
    for (const Item& item : entry.Items) {
      const std::string at = where + " in locale " + item.LocaleKey;
      if (highestByLocale.count(item.LocaleKey)) {
        problems.push_back(at + ": more than one text");
        continue;
      }
      // Highest placeholder number per locale: -1 means a text without placeholders, and MALFORMED
      // keeps a broken text out of the comparison below.
      int highest = -1;
      std::string problem;
      if (!CompositeFormat::Check(item.Value, &highest, &problem)) {
        problems.push_back(at + ": malformed placeholder: " + problem);
        highest = MALFORMED;
      }
      highestByLocale[item.LocaleKey] = highest;
      bool known = false;
      for (const auto& l : locales) known = known || l == item.LocaleKey;
      if (!known) problems.push_back(at + ": locale is not offered");
    }
    // -2 means no reference yet. The first offered locale with a well-formed text becomes the
    // reference for the rest: "{0} {1}" in en gives 1, "{0}" in de gives 0, so de is reported as
    // "{0} to {0}, in en {0} to {1}".
    int reference = -2;
    std::string referenceLocale;
    for (const auto& locale : locales) {
      auto found = highestByLocale.find(locale);
      bool empty = true;
      for (const Item& item : entry.Items)
        if (item.LocaleKey == locale) empty = item.Value.empty();
      if (found == highestByLocale.end() || empty) {
        problems.push_back(where + " in locale " + locale + ": no text");
        continue;
      }
      if (found->second == MALFORMED) continue;
      if (reference == -2) {
        reference = found->second;
        referenceLocale = locale;
      } else if (found->second != reference) {
        auto upTo = [](int n) {
          return n < 0 ? std::string("none") : "{0} to {" + std::to_string(n) + "}";
        };
        problems.push_back(where + " in locale " + locale + ": placeholders " +
                           upTo(found->second) + ", in " + referenceLocale + " " + upTo(reference));
      }
    }
  }
  return problems;
}

}  // namespace VARN
