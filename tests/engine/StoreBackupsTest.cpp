/*
 * Checks which backups of a preferences store are kept over time and how a damaged store is
 * restored from them. Each test works on a database in its own temporary folder, commits a value,
 * and passes made-up times to Make, so retention can be tested without waiting. Restoring runs on
 * a store opened again after its file was overwritten.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "PreferencesStoreTestSupport.h"
#include "engine/store/StoreBackups.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using engine::testing::TempFolder;
using engine::testing::WriteBytes;
using Clock = StoreBackups::Clock;

// Day 0 is 1 June, so At(9, 20) is 10 June at 20:00.
Clock::time_point At(int day, int hour) {
  // 2026-06-01 00:00 UTC plus the given days and hours.
  return Clock::from_time_t(1'780'272'000) + std::chrono::hours(24 * day + hour);
}

TEST(StoreBackupsTest, KeepsTheLastFiveStartsAndOnePerDayForAWeek) {
  TempFolder folder;
  const fs::path file = folder.Path() / "prefs.sqlite3";
  auto store = SqlitePreferencesStore::Open(file);
  StoreBackups backups(file);
  std::string error;
  // Two starts a day for ten days.
  for (int day = 0; day < 10; ++day) {
    for (int hour : {8, 20}) {
      store->SetString("player", std::to_string(day * 100 + hour));
      ASSERT_TRUE(store->Commit());
      ASSERT_TRUE(backups.Make(*store, At(day, hour), error)) << error;
    }
  }
  std::set<std::string> kept;
  for (const auto& entry : backups.List()) kept.insert(StoreBackups::FormatTime(entry.time));
  // Twenty backups are made and nine remain: the newest of 8, 9 and 10 June are already among the
  // last five starts, so the daily rule adds just four, from 4 to 7 June.
  const std::set<std::string> expected = {
      // the last five starts
      "2026-06-10 20:00:00 UTC", "2026-06-10 08:00:00 UTC", "2026-06-09 20:00:00 UTC",
      "2026-06-09 08:00:00 UTC", "2026-06-08 20:00:00 UTC",
      // and the newest of each of the seven days up to today
      "2026-06-07 20:00:00 UTC", "2026-06-06 20:00:00 UTC", "2026-06-05 20:00:00 UTC",
      "2026-06-04 20:00:00 UTC"};
  EXPECT_EQ(kept, expected);
}

TEST(StoreBackupsTest, RestoresTheNewestBackupThatPassesItsChecks) {
  TempFolder folder;
  const fs::path file = folder.Path() / "prefs.sqlite3";
  StoreBackups backups(file);
  std::string error;
  {
    // The inner scope ends the store's life before its file is overwritten below.
    auto store = SqlitePreferencesStore::Open(file);
    store->SetString("player", "good");
    ASSERT_TRUE(store->Commit());
    ASSERT_TRUE(backups.Make(*store, At(0, 8), error));
    ASSERT_TRUE(backups.Make(*store, At(0, 9), error));
  }
  // The newest backup is damaged; the store itself too.
  WriteBytes(backups.List().front().file, "not a database");
  WriteBytes(file, "not a database either, the player's disk had a bad day...........");
  std::string message;
  auto store = SqlitePreferencesStore::Open(file, &message);
  ASSERT_NE(store, nullptr);
  // Open still returns a usable store here, having moved the unreadable file aside.
  ASSERT_FALSE(store->MovedAsideTo().empty());
  auto restored = backups.RestoreNewest(*store);
  ASSERT_TRUE(restored);
  // Both backups hold the same value, so the path is what proves the damaged newest one was passed
  // over.
  EXPECT_EQ(*restored, backups.List().back().file);
  EXPECT_EQ(store->GetString("player"), "good");
}

}  // namespace
}  // namespace engine
