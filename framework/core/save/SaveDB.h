#pragma once
#include <optional>
#include <string>

#include "engine/log/Log.h"
#include "engine/serialize/Json.h"
#include "engine/store/PreferencesStore.h"

namespace VARN {

// The save store: one entry per component name holding the JSON of its state record.
class SaveDB {
 public:
  // The preferences store the game writes to; the caller keeps ownership. Null detaches.
  static void SetStore(engine::PreferencesStore* store);
  static engine::PreferencesStore* Store();

  // While false, only writes that ask for saveAlways reach the store.
  static bool SaveEnabled();
  static void SetSaveEnabled(bool enabled);

  // The stored record, or nothing when the key is missing. A text that is not a readable T
  // is kept under key + ".corrupt", logged with the key, and read as missing.
  template <class T>
  static std::optional<T> Load(const std::string& componentName);

  template <class T>
  static void Save(const std::string& componentName, const T& data, bool saveAlways) {
    if (!SaveEnabled() && !saveAlways) return;
    if (auto* store = Store()) store->SetString(componentName, engine::ToJsonText(data));
  }

  // Commits the store to disk.
  static bool WriteToDB();

  // Keeps an unreadable text beside its key so nothing is lost silently.
  static void SetAside(const std::string& componentName, const std::string& text,
                       const std::string& why);
};

template <class T>
std::optional<T> SaveDB::Load(const std::string& componentName) {
  auto* store = Store();
  if (store == nullptr) return std::nullopt;
  auto text = store->GetString(componentName);
  if (!text) return std::nullopt;
  T record{};
  std::string error;
  if (!engine::FromJsonText(*text, record, engine::ReadMode::Lenient, &error)) {
    SetAside(componentName, *text, error);
    return std::nullopt;
  }
  return record;
}

}  // namespace VARN
