// The shipped databases: they load as the game loads them and hold the hub's whole economy.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectCalculator.h"
#include "game/economy/transport/TransportCalculator.h"

namespace {

using engine::BigInteger;
using FENK::Databases;

class ShippedContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Root first, then reset, so the databases a test asks for are loaded from the shipped assets
    // and not left over from an earlier root.
    engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
    Databases::Reset();
  }
};

TEST_F(ShippedContentTest, EveryDatabaseLoadsWithoutProblems) {
  auto problems = Databases::LoadAll();
  // Each problem becomes its own non-fatal failure, so one run lists them all.
  for (const auto& problem : problems) ADD_FAILURE() << problem;
  EXPECT_TRUE(Databases::IsValid<FENK::InfrastructureDb>());
}

TEST_F(ShippedContentTest, TheHubHasObjectsOfEveryNodeKind) {
  const auto& db = Databases::Infrastructure();
  EXPECT_GE(db.GetIncomeObjects().size(), 12u);
  for (const char* group : {"spawners", "processors", "refill_stations", "shops"})
    EXPECT_GE(db.GetIncomeObjects(group).size(), 3u) << group;

  // gated counts objects whose speed has unlock conditions; managed counts objects that have a
  // manager.
  int gated = 0, managed = 0;
  for (const auto& object : db.GetIncomeObjects()) {
    EXPECT_GE(object.Speed.Improvements.size(), 2u) << object.Id << " has no visual stages";
    // The speed value falls as the object improves, so the best value must lie below the starting
    // one.
    EXPECT_LT(object.Speed.MaxSpeed, object.Speed.StartSpeed) << object.Id;
    gated += object.Speed.UnlockConditionsSpeed.empty() ? 0 : 1;
    managed += db.GetManagerByObjectId(object.Id) ? 1 : 0;
  }
  EXPECT_GT(gated, 0);
  // More than half of the objects need a manager. Doubling avoids the rounding of an integer
  // division: of 13 objects 7 are enough (14 > 13) and 6 are not.
  EXPECT_GT(managed * 2, static_cast<int>(db.GetIncomeObjects().size()));
}

TEST_F(ShippedContentTest, TransportsAreOfBothKindsAndManagedOnesHaveManagers) {
  const auto& db = Databases::Infrastructure();
  EXPECT_GE(db.GetTransport().size(), 6u);
  // Reading a kind that never occurred yields 0 through operator[], so the checks below fail
  // cleanly instead of throwing.
  std::map<FENK::TransportType, int> kinds;
  for (const auto& transport : db.GetTransport()) {
    ++kinds[transport.TransportType];
    // Only the Manage kind must have a manager; nothing is required of the other kind here.
    if (transport.TransportType == FENK::TransportType::Manage) {
      EXPECT_NE(db.GetManagerByObjectId(transport.Id), nullptr) << transport.Id;
    }
  }
  EXPECT_GE(kinds[FENK::TransportType::Simple], 1);
  EXPECT_GE(kinds[FENK::TransportType::Manage], 1);

  std::set<FENK::ManagerRarity> rarities;
  // A set drops repeats, so its size is the number of different rarities in use.
  for (const auto& manager : db.GetManagers()) rarities.insert(manager.Rarity);
  EXPECT_EQ(rarities.size(), 3u);
  EXPECT_FALSE(db.Storages.empty());
}

// A new player builds the first object and hires the first truck with the start money.
TEST_F(ShippedContentTest, TheFirstObjectAndTruckAreAffordableAtOnce) {
  const auto& db = Databases::Infrastructure();
  const int32_t accuracy = 2;
  // The start money is stored in whole units, while prices come in fixed point at this accuracy.
  // Both sides need the same scale: 50 units become 5000.
  BigInteger start = FENK::BigIntegerExtension::ToProjectAccuracy(
      Databases::Player().StartSoftCurrencyCount, accuracy);
  BigInteger price;
  // Takes the first object that is open from the start. Level 0 means not built, so its upgrade
  // cost is the price of building it.
  for (const auto& object : db.GetIncomeObjects()) {
    if (!object.UnlockConditions.empty()) continue;
    price +=
        FENK::IncomeObjectCalculator::Full(object, nullptr, 0, 1, 0, accuracy).IncomeUpgradeCost;
    break;
  }
  for (const auto& transport : db.GetTransport()) {
    if (!transport.UnlockConditions.empty()) continue;
    price += FENK::TransportCalculator::Full(transport, nullptr, 0, 0, accuracy).UpgradeCost;
    break;
  }
  // If nothing were open from the start, the price would stay 0 and the next check would pass
  // without proving anything.
  EXPECT_GT(price, BigInteger(0));
  EXPECT_LE(price, start);
}

// The income window lists objects in asset order, which is also the order they open in: each
// object waits only for objects above it, and costs more to build than they did.
TEST_F(ShippedContentTest, ObjectsOpenAndGrowInAssetOrder) {
  const auto& db = Databases::Infrastructure();
  std::set<std::string> above;
  // Starts at zero, so the first object must cost something too. Comparing with the direct
  // predecessor is enough, because a strictly rising chain also exceeds everything before it.
  BigInteger previous;
  for (const auto& object : db.GetIncomeObjects()) {
    for (const auto& condition : object.UnlockConditions)
      EXPECT_TRUE(above.count(condition.Name)) << object.Id << " waits for " << condition.Name;
    BigInteger build =
        FENK::IncomeObjectCalculator::Full(object, nullptr, 0, 1, 0, 2).IncomeUpgradeCost;
    EXPECT_GT(build, previous) << object.Id;
    previous = build;
    // Added only after its own conditions were checked, so an object that waits for itself fails
    // as well.
    above.insert(object.Id);
  }
}

TEST_F(ShippedContentTest, PlayerAndItemIconAssetsServeEveryCurrency) {
  const auto& player = Databases::Player();
  EXPECT_GT(player.StartSoftCurrencyCount, 0);
  const auto& icons = Databases::ItemsResource();
  for (auto item : {VARN::GameItem::SoftCurrency, VARN::GameItem::HardCurrency,
                    VARN::GameItem::Coin, VARN::GameItem::Token}) {
    EXPECT_FALSE(icons.GetSprite(item).empty()) << static_cast<int>(item);
    EXPECT_FALSE(icons.GetButtonSprite(item).empty()) << static_cast<int>(item);
  }
  // The empty item must have no picture, while an item with a count uses the picture of its kind,
  // whatever the count.
  EXPECT_TRUE(icons.GetSprite(VARN::GameItem::Empty).empty());
  EXPECT_EQ(icons.GetSprite(VARN::Item{VARN::GameItem::Coin, 3}),
            icons.GetSprite(VARN::GameItem::Coin));
}

// The registry hands out what the resources keep, so clearing them never leaves it dangling.
TEST_F(ShippedContentTest, TheRegistryFollowsTheResourcesItLoadsFrom) {
  const FENK::InfrastructureDb* first = &Databases::Infrastructure();
  // Addresses are compared: a repeated request must return the same object, not a new copy.
  EXPECT_EQ(&Databases::Infrastructure(), first);
  engine::Resources::Clear();
  // After the clear, the old pointer may no longer be valid, so the database is requested again
  // and first is not used any more.
  const FENK::InfrastructureDb& again = Databases::Infrastructure();
  EXPECT_NE(again.GetIncomeObject("oil_well"), nullptr);
}

TEST_F(ShippedContentTest, AMissingAssetReadsAsEmpty) {
  engine::Resources::SetRoot(::testing::TempDir());
  engine::Log::SetEchoToStderr(false);
  // A missing file gives a database with default values instead of an exception, so callers can
  // read it; IsValid is what tells the difference.
  EXPECT_EQ(Databases::Player().StartSoftCurrencyCount, 0);
  EXPECT_FALSE(Databases::IsValid<FENK::PlayerDb>());
  auto problems = Databases::LoadAll();
  // player, items, infrastructure, shop, store, tutorials, managers' pictures, milestones
  ASSERT_EQ(problems.size(), 8u);
  EXPECT_NE(problems[0].find(R"(resource "Databases/Player": file missing)"), std::string::npos)
      << problems[0];
  engine::Log::SetEchoToStderr(true);
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  // Restoring the root is enough to load the real database again; no reset is called in between.
  EXPECT_TRUE(Databases::IsValid<FENK::PlayerDb>());
}

}  // namespace
