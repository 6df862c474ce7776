#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/log/Log.h"
#include "engine/serialize/Json.h"
#include "engine/store/PreferencesStore.h"

namespace VARN {

// The save store: one entry per component name holding the JSON of its state record.
//
// How a loaded record is checked (every SaveComponent gets this, whatever it holds):
// 1. The text must parse into the record type (SaveDB::Load). Fields the text leaves out take
//    the component's default record, so a record written before a field existed, or an empty
//    one, reads as a new game there, never as zeros.
// 2. The component's AcceptLoadedState refuses values the game can never reach (a negative
//    level, an enum value out of range, a stamp outside the calendar). The whole record is then
//    replaced by the default one.
// 3. Its RepairLoadedState mends what can be mended without losing anything the player earned
//    (an unknown id dropped, a duplicate entry reduced to the first, a level above what the
//    content can compute brought down to the highest it can), noting each repair.
// Whenever 2 or 3 changed anything, the text as it was is kept under key + ".corrupt" (a second
// one under ".corrupt.2", and so on) and the log names the key and the reason.
class SaveDB {
 public:
  // The preferences store the game writes to; the caller keeps ownership. Null detaches.
  static void SetStore(engine::PreferencesStore* store);
  static engine::PreferencesStore* Store();

  // While false, only writes that ask for saveAlways reach the store.
  static bool SaveEnabled();
  static void SetSaveEnabled(bool enabled);

  // The stored record read over `start` (the component's default record), or nothing when the
  // key is missing. A text that is not a readable T is set aside (SetAside) and read as missing.
  template <class T>
  static std::optional<T> Load(const std::string& componentName, T start = T{});

  template <class T>
  static void Save(const std::string& componentName, const T& data, bool saveAlways) {
    if (!SaveEnabled() && !saveAlways) return;
    if (auto* store = Store()) store->SetString(componentName, engine::ToJsonText(data));
  }

  // Commits the store to disk. A failure keeps the changes staged, so the next save retries
  // them, and tells the player once (PostNotice) until a commit succeeds again.
  static bool WriteToDB();

  // Keeps an unreadable text beside its key so nothing is lost silently: under key +
  // ".corrupt", or the first free ".corrupt.<n>" when another text is kept there already.
  static void SetAside(const std::string& componentName, const std::string& text,
                       const std::string& why);
  // The key SetAside would use for `text` now: an earlier copy of the same text is reused.
  static std::string AsideKey(const std::string& componentName, const std::string& text);

  // Messages about the player's saves that the player must see (a save that failed, progress
  // restored from a backup or a recovery file): strings keys, each queued once until taken.
  // They may be posted before any window exists (at start); a window shows them when it can.
  struct Notice {
    std::string key;   // strings key of the message
    std::string text;  // the same in plain words, for the log
  };
  static void PostNotice(const std::string& key, const std::string& text);
  static std::vector<Notice> TakeNotices();
  static bool HasNotices();
  // Raised on every notice posted; a window manager may listen and show TakeNotices().
  static engine::Event<const Notice&>& OnNotice();

  // Strings keys of the save notices.
  static constexpr const char* NOTICE_SAVE_FAILED = "str_save_failed";
  static constexpr const char* NOTICE_BACKUP_RESTORED = "str_save_backup_restored";
  static constexpr const char* NOTICE_PROGRESS_RECOVERED = "str_save_progress_recovered";
};

template <class T>
std::optional<T> SaveDB::Load(const std::string& componentName, T start) {
  auto* store = Store();
  if (store == nullptr) return std::nullopt;
  auto text = store->GetString(componentName);
  if (!text) return std::nullopt;
  T record = std::move(start);
  std::string error;
  if (!engine::FromJsonText(*text, record, engine::ReadMode::Lenient, &error)) {
    SetAside(componentName, *text, error);
    return std::nullopt;
  }
  return record;
}

}  // namespace VARN
