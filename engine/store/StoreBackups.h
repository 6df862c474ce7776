#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/SqlitePreferencesStore.h"

namespace engine {

// Copies of the preferences store in a "backups" folder beside it, one per start of the game:
// the last KEEP_LAST are kept, and besides them the newest of each of the last KEEP_DAYS days
// (UTC). Files are named "<store stem>-<UTC time>.sqlite3", so the folder sorts by age and a
// player can see what each file is. Times are passed in, never read here, for the tests.
class StoreBackups {
 public:
  using Clock = std::chrono::system_clock;
  static constexpr int KEEP_LAST = 5;
  static constexpr int KEEP_DAYS = 7;

  struct Entry {
    std::filesystem::path file;
    Clock::time_point time;
    std::uintmax_t size = 0;
  };

  explicit StoreBackups(std::filesystem::path storeFile);
  const std::filesystem::path& Folder() const { return _folder; }

  // The backups there are, newest first; reads only.
  std::vector<Entry> List() const;
  // Backs `store` up as of `now`, then prunes. False, with `error` set, when no copy was made.
  bool Make(SqlitePreferencesStore& store, Clock::time_point now, std::string& error);
  // Deletes what the rule above does not keep.
  void Prune(Clock::time_point now) const;
  // Restores into `store` the newest backup that opens and passes its checks; the file used,
  // or nothing (with every refusal in the log) when none does.
  std::optional<std::filesystem::path> RestoreNewest(SqlitePreferencesStore& store) const;

  static std::string FormatTime(Clock::time_point time);

 private:
  std::optional<Clock::time_point> TimeOf(const std::filesystem::path& file) const;

  std::filesystem::path _folder;
  std::string _stem;
};

}  // namespace engine
