/*
 * Balance changes are sent through the player controller and checked on its model, in the trigger
 * log and in the stored text. A change is either applied whole, with a trigger when the balance
 * moves, or refused with balances and triggers untouched. The save tests start a second world on
 * committed text, or on a damaged record, to see what a new session reads. The last test creates
 * the hub's controllers by name and follows them into and out of the Game slots.
 */
#include <gtest/gtest.h>

#include <limits>
#include <variant>

#include "EconomyFixture.h"
#include "engine/assets/ComponentRegistry.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/EconomyComponents.h"

namespace {

using economy_test::EconomyTest;
using economy_test::Hub;
using economy_test::TestContent;
using engine::BigInteger;
using VARN::GameItem;

using PlayerTest = EconomyTest;

TEST_F(PlayerTest, ANewGameStartsWithTheAssetBalancesAndWritesNothingBeforeASave) {
  const FENK::IPlayer& player = hub.player->Model();
  EXPECT_EQ(player.SoftCurrency(), BigInteger(10000)) << "100 whole, at accuracy 2";
  EXPECT_EQ(FENK::BigIntegerExtension::ToFormatString(player.SoftCurrency()), "100");
  EXPECT_EQ(player.HardCurrency(), 5);
  EXPECT_EQ(player.Coins(), 50);
  EXPECT_EQ(player.Tokens(), 0);
  // A new balance comes from the content and lives in memory; the key is absent until something
  // saves.
  EXPECT_FALSE(world.store.HasKey("player"));
  EXPECT_TRUE(triggers.entries.empty());
}

struct ChangeCase {
  const char* name;
  GameItem kind;
  // The amount is either an int32_t or a BigInteger, and its type must suit the kind: BigInteger
  // for soft currency, int32_t for the others. A mismatch is refused and not converted.
  FENK::ItemChange change;
  bool accepted;
  BigInteger soft;  // balances afterwards (start: 10000, 5, 50, 0)
  int32_t hard;
  int32_t coins;
  int32_t tokens;
  std::vector<std::string> raised;
};

TEST(PlayerChangeTest, ChangesAreAppliedWholeOrRefusedWhole) {
  // The pairs around each limit matter: -10000 empties the soft balance while -10001 is refused,
  // and likewise -50 and -51 for coins. A zero change returns true but raises nothing, so the
  // return value alone does not mean that a balance moved.
  const ChangeCase cases[] = {
      {"spend all soft", GameItem::SoftCurrency, BigInteger(-10000), true, 0, 5, 50, 0, {"Soft:"}},
      {"overspend soft", GameItem::SoftCurrency, BigInteger(-10001), false, 10000, 5, 50, 0, {}},
      {"zero soft change", GameItem::SoftCurrency, BigInteger(0), true, 10000, 5, 50, 0, {}},
      {"grant hard", GameItem::HardCurrency, 7, true, 10000, 12, 50, 0, {"Hard:"}},
      {"spend all coins", GameItem::Coin, -50, true, 10000, 5, 0, 0, {"Coins:"}},
      {"overspend coins", GameItem::Coin, -51, false, 10000, 5, 50, 0, {}},
      {"grant tokens", GameItem::Token, 3, true, 10000, 5, 50, 3, {"Tokens:"}},
      {"zero token change", GameItem::Token, 0, true, 10000, 5, 50, 0, {}},
      {"empty kind", GameItem::Empty, 5, false, 10000, 5, 50, 0, {}},
      {"kind out of range", static_cast<GameItem>(7), 5, false, 10000, 5, 50, 0, {}},
      {"a count for soft currency", GameItem::SoftCurrency, 5, false, 10000, 5, 50, 0, {}},
      {"a big integer for coins", GameItem::Coin, BigInteger(5), false, 10000, 5, 50, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld caseWorld;
    TestContent caseContent;
    Hub caseHub(caseWorld);
    // The log is created after the hub, so it records what the change raises and not what setting
    // up the hub may raise.
    economy_test::TriggerLog log;
    EXPECT_EQ(caseHub.player->ChangeItemCount(c.kind, c.change), c.accepted);
    const FENK::IPlayer& player = caseHub.player->Model();
    EXPECT_EQ(player.SoftCurrency(), c.soft);
    EXPECT_EQ(player.HardCurrency(), c.hard);
    EXPECT_EQ(player.Coins(), c.coins);
    EXPECT_EQ(player.Tokens(), c.tokens);
    EXPECT_EQ(log.entries, c.raised);
  }
}

TEST_F(PlayerTest, AThirtyTwoBitBalanceNeverWrapsPastItsLargestValue) {
  constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
  // The start is 5, so adding MAX - 5 lands exactly on the limit and must still be accepted; one
  // more is then refused through both overloads.
  ASSERT_TRUE(hub.player->ChangeItemCount(GameItem::HardCurrency, MAX - 5));
  EXPECT_EQ(hub.player->Model().HardCurrency(), MAX);
  triggers.Clear();
  EXPECT_FALSE(hub.player->ChangeItemCount(GameItem::HardCurrency, 1));
  EXPECT_FALSE(hub.player->ChangeItemCount(VARN::Item{GameItem::HardCurrency, 1}, MAX));
  EXPECT_EQ(hub.player->Model().HardCurrency(), MAX);
  EXPECT_TRUE(triggers.entries.empty());
}

TEST_F(PlayerTest, TheItemOverloadTakesTheAmountFromTheChangeNotTheQuantity) {
  // The item only selects the kind. Its quantity of 1000 is ignored and 50 - 20 leaves 30.
  EXPECT_TRUE(hub.player->ChangeItemCount(VARN::Item{GameItem::Coin, 1000}, -20));
  EXPECT_EQ(hub.player->Model().Coins(), 30);
}

TEST(PlayerSaveTest, TheSoftCurrencyOfAnySizeSurvivesASaveExactly) {
  const BigInteger huge = BigInteger::Pow(7, 470);  // about 400 digits
  std::map<std::string, std::string> committed;
  {
    TestWorld world;
    TestContent content;
    Hub hub(world);
    // The grant is added to the starting 10000, which is why huge + 10000 is expected in the text
    // and after the restart.
    hub.player->ChangeItemCount(GameItem::SoftCurrency, huge);
    hub.player->ChangeItemCount(GameItem::Token, 9);
    VARN::Varn::Core()->Save(true, false);
    committed = world.store.CommittedSnapshot();
    // Soft currency is stored as a quoted decimal string, since a JSON number of this length would
    // lose digits in a reader that uses doubles. The other balances fit plain numbers.
    EXPECT_EQ(committed.at("player"), R"({"HardCurrency":5,"SoftCurrency":")" +
                                          (huge + 10000).ToString() +
                                          R"(","Coins":50,"Tokens":9})");
  }
  TestWorld world(committed, TestWorld::START_TICKS);
  TestContent content;
  Hub hub(world);
  EXPECT_EQ(hub.player->Model().SoftCurrency(), huge + 10000);
  EXPECT_EQ(hub.player->Model().Tokens(), 9);
}

TEST(PlayerSaveTest, ARecordWithABadAmountFallsBackToANewGameAndKeepsTheText) {
  // Each record has one bad amount: text that is no whole number, an empty string, or a negative
  // value. The remaining fields are valid but differ from a new game, so a partly accepted record
  // would show up as 1 hard currency where 5 is expected.
  const char* const records[] = {
      R"({"HardCurrency":1,"SoftCurrency":"12x","Coins":2,"Tokens":3})",
      R"({"HardCurrency":1,"SoftCurrency":"","Coins":2,"Tokens":3})",
      R"({"HardCurrency":1,"SoftCurrency":"1.5","Coins":2,"Tokens":3})",
      R"({"HardCurrency":1,"SoftCurrency":"-300","Coins":2,"Tokens":3})",
      R"({"HardCurrency":-1,"SoftCurrency":"300","Coins":2,"Tokens":3})",
  };
  for (const char* record : records) {
    SCOPED_TRACE(record);
    TestWorld world({{"player", record}}, TestWorld::START_TICKS);
    TestContent content;
    Hub hub(world);
    EXPECT_EQ(hub.player->Model().SoftCurrency(), BigInteger(10000));
    EXPECT_EQ(hub.player->Model().HardCurrency(), 5);
    // The rejected text is copied unchanged to a second key, so a later save of the fresh balances
    // does not erase it.
    EXPECT_EQ(world.store.GetString("player.corrupt").value_or(""), record);
  }
}

// The hub scene names its controllers; each one so created enters the registry when it wakes.
TEST(PlayerHubTest, TheHubControllersAreCreatedByNameAndEnterTheRegistry) {
  TestWorld world;
  TestContent content;
  // Registration has to come first, because Find looks the names up in the registry it fills.
  FENK::RegisterEconomyComponents();
  engine::Node* node = world.engine.ActiveScene().Root()->CreateChild("Hub");
  for (const char* name : {"PlayerController", "ManagersController", "IncomeObjectsController",
                           "TransportController", "StoragesController"}) {
    const engine::ComponentRegistry::Entry* entry = engine::ComponentRegistry::Find(name);
    ASSERT_NE(entry, nullptr) << name;
    EXPECT_EQ(node->AttachComponent(entry->create())->TypeName(), name);
  }
  EXPECT_NE(Game::Player, nullptr);
  EXPECT_NE(Game::Managers, nullptr);
  EXPECT_NE(Game::IncomeObjects, nullptr);
  EXPECT_NE(Game::Transport, nullptr);
  EXPECT_NE(Game::Storages, nullptr);
  VARN::VARNBehaviour::Destroy(node);
  // The slots are read after a full step has followed the Destroy call, not straight after it.
  world.Step();
  EXPECT_EQ(Game::Player, nullptr) << "a destroyed controller leaves its slot";
  EXPECT_EQ(Game::IncomeObjects, nullptr);
}

}  // namespace
