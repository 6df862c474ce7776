/*
 * Names, lists, prunes and restores dated copies of one preferences store, with the file name as
 * the only record of a copy's age. Make writes a copy under a name built by Stamp and then prunes.
 * Prune and RestoreNewest both walk List, which reads the times back through TimeOf and sorts them
 * newest first; both depend on that order. Files whose names do not fit the pattern are left out
 * of List, so pruning never deletes them.
 */
#include "engine/store/StoreBackups.h"

#include <algorithm>
#include <ctime>
#include <set>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

constexpr const char* EXTENSION = ".sqlite3";
// "20261223T195900.123Z": sorts like the time it names.
constexpr size_t STAMP_LENGTH = 20;

std::string Stamp(StoreBackups::Clock::time_point time) {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(time.time_since_epoch()).count();
  std::time_t seconds = static_cast<std::time_t>(ms / 1000);
  int millis = static_cast<int>(ms % 1000);
  // Division truncates toward zero, so a time before 1970 leaves a negative remainder; borrowing a
  // second turns -1 ms into second -1 and 999 ms.
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, millis);
  return text;
}

std::optional<StoreBackups::Clock::time_point> ParseStamp(const std::string& text) {
  std::tm utc{};
  int millis = 0;
  char z = 0;
  // The eighth conversion is the closing Z, so a stamp cut short or ending in another letter is
  // refused.
  if (text.size() != STAMP_LENGTH ||
      std::sscanf(text.c_str(), "%4d%2d%2dT%2d%2d%2d.%3d%c", &utc.tm_year, &utc.tm_mon,
                  &utc.tm_mday, &utc.tm_hour, &utc.tm_min, &utc.tm_sec, &millis, &z) != 8 ||
      z != 'Z') {
    return std::nullopt;
  }
  utc.tm_year -= 1900;
  utc.tm_mon -= 1;
  const std::time_t seconds = timegm(&utc);
  return StoreBackups::Clock::from_time_t(seconds) + std::chrono::milliseconds(millis);
}

int64_t DayOf(StoreBackups::Clock::time_point time) {
  using namespace std::chrono;
  return duration_cast<seconds>(time.time_since_epoch()).count() / 86400;
}

}  // namespace

StoreBackups::StoreBackups(fs::path storeFile)
    : _folder(storeFile.parent_path() / "backups"), _stem(storeFile.stem().string()) {}

std::string StoreBackups::FormatTime(Clock::time_point time) {
  std::string stamp = Stamp(time);
  // 20261223T195900.123Z -> 2026-12-23 19:59:00 UTC
  return stamp.substr(0, 4) + "-" + stamp.substr(4, 2) + "-" + stamp.substr(6, 2) + " " +
         stamp.substr(9, 2) + ":" + stamp.substr(11, 2) + ":" + stamp.substr(13, 2) + " UTC";
}

std::optional<StoreBackups::Clock::time_point> StoreBackups::TimeOf(const fs::path& file) const {
  const std::string name = file.filename().string();
  const std::string prefix = _stem + "-";
  // With the stem "prefs" a name must be 6 + 20 + 8 = 34 characters long, which makes the substr
  // below exactly the stamp.
  if (name.size() != prefix.size() + STAMP_LENGTH + std::string_view(EXTENSION).size() ||
      name.compare(0, prefix.size(), prefix) != 0 || !name.ends_with(EXTENSION)) {
    return std::nullopt;
  }
  return ParseStamp(name.substr(prefix.size(), STAMP_LENGTH));
}

std::vector<StoreBackups::Entry> StoreBackups::List() const {
  std::vector<Entry> entries;
  std::error_code error;
  // A missing folder sets the error and gives an empty list instead of throwing.
  for (fs::directory_iterator it(_folder, error), end; !error && it != end; it.increment(error)) {
    if (!it->is_regular_file(error)) continue;
    auto time = TimeOf(it->path());
    if (!time) continue;
    entries.push_back({it->path(), *time, it->file_size(error)});
  }
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.time > b.time; });
  return entries;
}

bool StoreBackups::Make(SqlitePreferencesStore& store, Clock::time_point now, std::string& error) {
  fs::path target = _folder / (_stem + "-" + Stamp(now) + EXTENSION);
  std::error_code ignored;
  // Two starts in one millisecond (or a clock set back onto an old backup) keep the older file.
  for (auto later = now; fs::exists(target, ignored);) {
    later += std::chrono::milliseconds(1);
    target = _folder / (_stem + "-" + Stamp(later) + EXTENSION);
  }
  // Pruning waits for a successful copy, so a failed one costs no older backup.
  if (!store.BackupTo(target, error)) return false;
  Prune(now);
  return true;
}

void StoreBackups::Prune(Clock::time_point now) const {
  const std::vector<Entry> entries = List();
  const int64_t today = DayOf(now);
  std::set<int64_t> days;
  for (size_t i = 0; i < entries.size(); ++i) {
    // The day is claimed even by a backup that KEEP_LAST already keeps. With six backups made
    // today, the first five stay by count and the sixth goes, because the newest has taken today's
    // place. If today is day 100, days 94 and later qualify.
    const int64_t day = DayOf(entries[i].time);
    // The newest backup of a day comes first in the list, so it is the one a day keeps.
    const bool dayKept = day > today - KEEP_DAYS && days.insert(day).second;
    if (static_cast<int>(i) < KEEP_LAST || dayKept) continue;
    std::error_code error;
    fs::remove(entries[i].file, error);
    if (error) Log::Warning("backups: cannot delete " + entries[i].file.string());
  }
}

std::optional<fs::path> StoreBackups::RestoreNewest(SqlitePreferencesStore& store) const {
  for (const Entry& entry : List()) {
    std::string error;
    // A refused restore leaves the store unchanged, so the next older backup can be tried on it.
    if (store.RestoreFrom(entry.file, error)) return entry.file;
    Log::Warning("backups: " + entry.file.string() + " cannot be restored (" + error + ")");
  }
  return std::nullopt;
}

}  // namespace engine
