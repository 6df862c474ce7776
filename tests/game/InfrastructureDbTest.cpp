// The infrastructure database's lookups and level bands, on records built in place.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "game/economy/database/InfrastructureDb.h"

namespace {

using FENK::Income;
using FENK::InfrastructureDb;
using FENK::Speed;

// The rows keep the order given and carry nothing but a Level; the other fields stay at their
// defaults. The levels must be passed in ascending order for the bands to make sense.
Income IncomeTable(std::vector<int32_t> levels) {
  Income income;
  for (int32_t level : levels) {
    FENK::UpgradeIncome row;
    row.Level = level;
    income.Upgrades.push_back(row);
  }
  return income;
}

Speed SpeedTable(std::vector<int32_t> levels) {
  Speed speed;
  for (int32_t level : levels) {
    FENK::UpgradeSpeed row;
    row.Level = level;
    speed.Upgrades.push_back(row);
  }
  return speed;
}

// A band includes its start and excludes its end: with rows at 1, 10 and 100, level 9 lies in 1 to
// 10 and level 10 already in 10 to 100.
struct BandCase {
  int32_t level;
  int32_t rowLevel;  // Level of the row expected
  int32_t start;
  int32_t end;
};

TEST(UpgradeBandTest, IncomeBandsFollowTheRowsThenRunInFifties) {
  Income income = IncomeTable({1, 10, 100});
  // Up to the last row the bands are the gaps between rows. Past it the row stays at 100 while the
  // band moves on in fifties: 149 is in 100 to 150, 150 opens 150 to 200, and 1000 opens 1000 to
  // 1050.
  const BandCase cases[] = {
      {1, 1, 1, 10},        {9, 1, 1, 10},        {10, 10, 10, 100},
      {99, 10, 10, 100},    {100, 100, 100, 150}, {149, 100, 100, 150},
      {150, 100, 150, 200}, {151, 100, 150, 200}, {1000, 100, 1000, 1050},
  };
  for (const auto& c : cases) {
    auto band = income.GetUpgradeData(c.level);
    ASSERT_NE(band.Row, nullptr) << c.level;
    EXPECT_EQ(band.Row->Level, c.rowLevel) << c.level;
    EXPECT_EQ(band.StartLevel, c.start) << c.level;
    EXPECT_EQ(band.EndLevel, c.end) << c.level;
  }
}

TEST(UpgradeBandTest, SpeedBandsRunInTwentyFivesPastTheLastRow) {
  Speed speed = SpeedTable({0, 100});
  const BandCase cases[] = {
      {1, 0, 0, 100},
      {100, 100, 100, 125},
      {124, 100, 100, 125},
      {125, 100, 125, 150},
  };
  for (const auto& c : cases) {
    auto band = speed.GetUpgradeData(c.level);
    ASSERT_NE(band.Row, nullptr) << c.level;
    EXPECT_EQ(band.Row->Level, c.rowLevel) << c.level;
    EXPECT_EQ(band.StartLevel, c.start) << c.level;
    EXPECT_EQ(band.EndLevel, c.end) << c.level;
  }
}

TEST(UpgradeBandTest, EmptyTableHasNoBandAndTheLargestLevelDoesNotWrap) {
  // With no rows there is nothing to point at, so callers must check Row for null before they read
  // it; both levels are then zero.
  auto empty = Income{}.GetUpgradeData(5);
  EXPECT_EQ(empty.Row, nullptr);
  EXPECT_EQ(empty.StartLevel, 0);
  EXPECT_EQ(empty.EndLevel, 0);

  constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
  // The table is a temporary that is gone after this statement, so the checks below read the
  // band's levels and leave its Row alone.
  auto top = IncomeTable({1}).GetUpgradeData(MAX);
  EXPECT_LE(top.StartLevel, MAX);
  // A start above MAX - 50 plus a full fifty would exceed int32_t, so the end is cut to MAX
  // instead of wrapping to a negative number.
  EXPECT_EQ(top.EndLevel, MAX);
  EXPECT_GT(top.StartLevel, MAX - 50);
}

TEST(UpgradeBandTest, RowLookupTakesTheLastRowAtOrBelowTheLevel) {
  Income income = IncomeTable({1, 10, 100});
  // Level 0 lies below the first row, which gives null rather than the nearest row.
  EXPECT_EQ(income.GetRow(0), nullptr);
  EXPECT_EQ(income.GetRow(1)->Level, 1);
  EXPECT_EQ(income.GetRow(10)->Level, 10);
  EXPECT_EQ(income.GetRow(5000)->Level, 100);
}

InfrastructureDb SmallDb() {
  InfrastructureDb db;
  auto object = [](std::string id, std::string group) {
    FENK::IncomeObject o;
    o.Id = std::move(id);
    o.Group = std::move(group);
    return o;
  };
  // The shop stands between the two spawners, so the group lookup has to skip a record and still
  // return "well" before "pump". The lookups hand out pointers into these vectors, so a test keeps
  // the database in a local while it uses them.
  db.IncomeObjects = {object("well", "spawners"), object("kiosk", "shops"),
                      object("pump", "spawners")};
  auto manager = [](std::string id, std::string objectId) {
    FENK::Manager m;
    m.Id = std::move(id);
    m.ObjectId = std::move(objectId);
    return m;
  };
  db.Managers = {manager("boss", "pump"), manager("second_boss", "pump"),
                 manager("trucker", "truck")};
  FENK::Transport truck;
  truck.Id = "truck";
  db.Transport = {truck};
  db.Storages = {{"yard", 12}};
  return db;
}

TEST(InfrastructureDbTest, GroupsKeepAssetOrderAndUnknownGroupsAreEmpty) {
  InfrastructureDb db = SmallDb();
  auto spawners = db.GetIncomeObjects("spawners");
  ASSERT_EQ(spawners.size(), 2u);
  EXPECT_EQ(spawners[0]->Id, "well");
  EXPECT_EQ(spawners[1]->Id, "pump");
  EXPECT_TRUE(db.GetIncomeObjects("processors").empty());
  EXPECT_TRUE(db.GetIncomeObjects("Spawners").empty());  // ids and groups are case-sensitive
}

TEST(InfrastructureDbTest, LookupsTakeTheFirstMatchAndYieldNothingForUnknownIds) {
  InfrastructureDb db = SmallDb();
  EXPECT_EQ(db.GetManagerByObjectId("pump")->Id, "boss");
  EXPECT_EQ(db.GetManagerByObjectId("truck")->Id, "trucker");
  EXPECT_EQ(db.GetManagerByObjectId("well"), nullptr);
  // Comparing addresses proves that the lookup returns the database's own record and not a copy.
  EXPECT_EQ(db.GetIncomeObject("kiosk"), &db.IncomeObjects[1]);
  EXPECT_EQ(db.GetIncomeObject("KIOSK"), nullptr);
  EXPECT_EQ(db.GetTransport("truck"), &db.Transport[0]);
  EXPECT_EQ(db.GetTransport("well"), nullptr);
  EXPECT_EQ(db.GetManager("second_boss"), &db.Managers[1]);
  EXPECT_EQ(db.GetManager(""), nullptr);
  EXPECT_EQ(db.GetStorage("yard")->Capacity, 12);
  EXPECT_EQ(db.GetNamesManagers(), (std::vector<std::string>{"boss", "second_boss", "trucker"}));
}

TEST(InfrastructureDbTest, TransportCapacityIsTheFirstCapacityImprovementTruncated) {
  FENK::UpgradeTransport row;
  EXPECT_EQ(row.Capacity(), 0);
  // The speed entry is passed over, 4.9 is cut to 4, and the later 7 is neither added nor
  // preferred.
  row.Improvements = {{FENK::ImprovementType::TransportSpeed, 9},
                      {FENK::ImprovementType::TransportCapacity, 4.9f},
                      {FENK::ImprovementType::TransportCapacity, 7}};
  EXPECT_EQ(row.Capacity(), 4);
}

}  // namespace
