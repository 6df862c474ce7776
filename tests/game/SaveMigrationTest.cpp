// A save written by the version before the video offer (committed under data/) starts on this
// version: its records are migrated once, before any model reads them, and the game plays on
// with the same balances.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "EconomyFixture.h"
#include "engine/log/Log.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "game/GameComponents.h"
#include "game/economy/income/DoubleIncomeMigration.h"

namespace {

using FENK::DoubleIncomeMigration;

// The committed store of the old version, key by key.
std::map<std::string, std::string> OldSave() {
  std::ifstream in(std::filesystem::path(__FILE__).parent_path() / "data" /
                   "SaveBeforeDoubleIncome.json");
  EXPECT_TRUE(in.good());
  engine::Json save = engine::Json::parse(in);
  std::map<std::string, std::string> disk;
  for (const auto& [key, value] : save.items()) disk[key] = value.dump();
  return disk;
}

int64_t SavedAt(const std::map<std::string, std::string>& disk) {
  return engine::Json::parse(disk.at("income_objects"))["LastTimeInGame"].get<int64_t>();
}

size_t TimesRecorded(const std::map<std::string, std::string>& disk) {
  auto versions = engine::Json::parse(disk.at("migrations"))["Versions"];
  return static_cast<size_t>(
      std::count(versions.begin(), versions.end(), DoubleIncomeMigration::ID));
}

// One start of the game on `disk`: the start-up's migrations, then the hub's models.
struct Start {
  explicit Start(std::map<std::string, std::string> disk, int64_t clock)
      : world(std::move(disk), clock) {
    logId = engine::Log::AddCallback(
        [this](engine::LogType, const std::string& line) { log.push_back(line); });
    VARN::Varn::Core()->LoadComponents();
    migrated = world.store.CommittedSnapshot();
  }
  ~Start() { engine::Log::RemoveCallback(logId); }
  bool Logged(const std::string& part) const {
    return std::any_of(log.begin(), log.end(), [&](const std::string& line) {
      return line.find(part) != std::string::npos;
    });
  }
  std::map<std::string, std::string> Quit() {
    VARN::Varn::Core()->Save(true, false);
    return world.store.CommittedSnapshot();
  }

  TestWorld world;
  std::vector<std::string> log;
  int logId = 0;
  // The committed store after the migrations and before any model read it.
  std::map<std::string, std::string> migrated;
};

class SaveMigrationTest : public ::testing::Test {
 protected:
  SaveMigrationTest() {
    RegisterGameComponents();  // the game's migration steps
    FENK::Databases::Reset();
  }
  ~SaveMigrationTest() override { FENK::Databases::Reset(); }
};

TEST_F(SaveMigrationTest, AnOldSaveIsMigratedOnceAndPlaysOnWithTheSameBalance) {
  const auto old = OldSave();
  ASSERT_FALSE(engine::Json::parse(old.at("income_objects")).contains(DoubleIncomeMigration::FIELD))
      << "the test save is in the old layout";
  std::map<std::string, std::string> disk;
  {
    Start first(old, SavedAt(old));
    EXPECT_EQ(TimesRecorded(first.migrated), 1u);
    auto record = engine::Json::parse(first.migrated.at("income_objects"));
    EXPECT_EQ(record[DoubleIncomeMigration::FIELD], 0);
    EXPECT_EQ(record["Objects"], engine::Json::parse(old.at("income_objects"))["Objects"]);
    for (const auto& [key, text] : old)
      if (key != "income_objects" && key != "migrations") {
        EXPECT_EQ(first.migrated.at(key), text) << key << " is not this migration's";
      }

    economy_test::Hub hub(first.world);
    first.world.Step();
    const auto player = engine::Json::parse(old.at("player"));
    EXPECT_EQ(hub.player->Model().SoftCurrency().ToString(), player["SoftCurrency"]);
    EXPECT_EQ(hub.player->Model().HardCurrency(), player["HardCurrency"]);
    EXPECT_EQ(hub.player->Model().Coins(), player["Coins"]);
    EXPECT_TRUE(hub.incomeObjects->Model().IsBuilt("oil_well"));
    const engine::BigInteger before = hub.Soft();
    EXPECT_GT(hub.incomeObjects->EnrollIncomeObject("oil_well"), engine::BigInteger(0));
    EXPECT_GT(hub.Soft(), before) << "plays on";
    disk = first.Quit();
  }
  // The next start finds it applied and runs nothing.
  Start second(disk, SavedAt(disk));
  EXPECT_FALSE(second.Logged(std::string("migration \"") + DoubleIncomeMigration::ID));
  EXPECT_EQ(TimesRecorded(second.migrated), 1u);
}

TEST_F(SaveMigrationTest,
       AFailingMigrationLeavesItsIdUnrecordedNothingHalfWrittenAndTheGameGoesOn) {
  auto old = OldSave();
  old["income_objects"] = "[1, 2";
  std::map<std::string, std::string> disk;
  {
    Start first(old, SavedAt(OldSave()));
    EXPECT_TRUE(
        first.Logged(std::string("migration \"") + DoubleIncomeMigration::ID + "\" failed"));
    EXPECT_EQ(TimesRecorded(first.migrated), 0u) << "it runs again at the next start";
    for (const auto& [key, text] : old)
      if (key != "migrations") {
        EXPECT_EQ(first.migrated.at(key), text) << key;
      }
    // The income model keeps the unreadable text aside and starts that record afresh; the
    // player's balance is untouched.
    economy_test::Hub hub(first.world);
    first.world.Step();
    EXPECT_EQ(hub.player->Model().Coins(), engine::Json::parse(old.at("player"))["Coins"]);
    disk = first.Quit();
    EXPECT_EQ(disk.at("income_objects.corrupt"), "[1, 2");
  }
  Start second(disk, SavedAt(OldSave()));
  EXPECT_EQ(TimesRecorded(second.migrated), 1u) << "applied once the record can be read";
}

}  // namespace
