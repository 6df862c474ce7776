/*
 * Cards, hiring and level-ups go in through the managers controller and are read back from its
 * model, the player's balance and the log of raised triggers. AddCard builds up an entry at level
 * 0, and Upgrade takes cards from it and coins from the player to raise the level. ManagerData::Of
 * turns a manager and a level into prices and improvements, and is tested without a hub. The save
 * test hands the committed text of one world to a second one.
 */
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "game/economy/managers/ManagersModel.h"

namespace {

using economy_test::EconomyTest;
using FENK::ImprovementType;
using FENK::ManagerData;

using ManagersTest = EconomyTest;

TEST_F(ManagersTest, CardsCreateTheEntryWithoutHiring) {
  hub.managers->AddCard("well_manager", 3);
  const FENK::ManagerState state = hub.managers->Model().GetStateLight("well_manager");
  EXPECT_EQ(state.Level, 0);
  EXPECT_EQ(state.Cards, 3);
  EXPECT_FALSE(hub.managers->Model().IsHire("well_manager"));
  EXPECT_EQ(triggers.entries, (std::vector<std::string>{"CardsAdded:well_manager"}));
  triggers.Clear();
  hub.managers->AddCard("well_manager", -5);
  // With 3 cards held, adding the largest int32_t would not fit; the count stays at 3 and is not
  // clamped to the maximum.
  hub.managers->AddCard("well_manager", std::numeric_limits<int32_t>::max());
  EXPECT_EQ(hub.managers->Model().GetStateLight("well_manager").Cards, 3)
      << "negative and overflowing counts are refused";
  EXPECT_TRUE(triggers.entries.empty()) << "a refused count changes nothing a window shows";
}

TEST_F(ManagersTest, HiringWithExactlyTheCardsAndCoinsUsesThemUp) {
  hub.managers->AddCard("well_manager", 2);
  // The balance starts at 50, so a change of -40 leaves exactly the 10 coins the first level
  // costs. The Clear that follows drops the trigger this change raises.
  ASSERT_TRUE(hub.player->ChangeItemCount(VARN::GameItem::Coin, 10 - 50));
  triggers.Clear();
  ASSERT_TRUE(hub.managers->Upgrade("well_manager"));
  const FENK::ManagerState state = hub.managers->Model().GetStateLight("well_manager");
  EXPECT_EQ(state.Level, 1);
  EXPECT_EQ(state.Cards, 0);
  EXPECT_EQ(hub.player->Model().Coins(), 0);
  EXPECT_TRUE(hub.managers->Model().IsHire("well_manager"));
  EXPECT_EQ(triggers.entries, (std::vector<std::string>{"Coins:", "ManagerUpgraded:well_manager"}));
}

TEST(ManagersRefusalTest, ALevelUpIsRefusedWholeWhenAnythingIsShort) {
  struct Case {
    const char* name;
    const char* id;
    int32_t cards;  // added first (0: no entry)
    int32_t coins;  // balance before the attempt
  };
  const Case cases[] = {
      {"one card short", "well_manager", 1, 50},
      {"one coin short", "well_manager", 2, 9},
      {"no entry although no cards are asked", "shop_manager", 0, 50},
      {"unknown manager", "nobody", 5, 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestWorld caseWorld;
    economy_test::TestContent caseContent;
    economy_test::Hub caseHub(caseWorld);
    // Without this call shop_manager has no entry at all, which is its reason for refusal. AddCard
    // does not check the id: "nobody" still holds its 5 cards afterwards.
    if (c.cards > 0) caseHub.managers->AddCard(c.id, c.cards);
    // The wanted balance is written as a change from the starting 50: 9 becomes -41, and 50
    // becomes 0, which is an accepted change.
    ASSERT_TRUE(caseHub.player->ChangeItemCount(VARN::GameItem::Coin, c.coins - 50));
    EXPECT_FALSE(caseHub.managers->Upgrade(c.id));
    const FENK::ManagerState state = caseHub.managers->Model().GetStateLight(c.id);
    EXPECT_EQ(state.Level, 0);
    EXPECT_EQ(state.Cards, c.cards);
    EXPECT_EQ(caseHub.player->Model().Coins(), c.coins);
  }
}

TEST_F(ManagersTest, TheLastLevelIsFinal) {
  hub.managers->AddCard("well_manager", 7);
  ASSERT_TRUE(hub.player->ChangeItemCount(VARN::GameItem::Coin, 1000));
  // The three levels ask 2 + 5 + 0 cards and 10 + 20 + 40 coins, so the 7 cards are used up and
  // 1050 coins fall to 980. The fourth attempt has coins to spare and still fails.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(hub.managers->Upgrade("well_manager"));
  const int32_t coins = hub.player->Model().Coins();
  EXPECT_FALSE(hub.managers->Upgrade("well_manager"));
  EXPECT_EQ(hub.player->Model().Coins(), coins);
  EXPECT_EQ(hub.managers->Model().GetStateLight("well_manager").Level, 3);
}

// Row L prices the level-up from L; the granted rows are 0 to L − 1.
TEST(ManagersDataTest, EachLevelReportsItsRows) {
  const auto db = economy_test::Parse<FENK::InfrastructureDb>(economy_test::INFRASTRUCTURE);
  const FENK::Manager& manager = *db->GetManager("well_manager");
  struct Case {
    int32_t level;
    bool max;
    int32_t cost, cards;
    float current, next;  // the first improvement's quantity of each row
  };
  // At level 1, row 0 is in force (1.5) and row 1 is on offer for 20 coins and 5 cards (2.0).
  // Level 0 has no granted row, so it shows row 0 on both sides; levels 3 and 7 show the last row
  // on both sides at no cost.
  const Case cases[] = {{0, false, 10, 2, 1.5f, 1.5f},
                        {1, false, 20, 5, 1.5f, 2.0f},
                        {2, false, 40, 0, 2.0f, 1.0f},
                        {3, true, 0, 0, 1.0f, 1.0f},
                        {7, true, 0, 0, 1.0f, 1.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const ManagerData data = ManagerData::Of(manager, c.level);
    EXPECT_EQ(data.ObjectId, "well");
    EXPECT_EQ(data.Rarity, FENK::ManagerRarity::Rare);
    EXPECT_EQ(data.MaxUpgrade, c.max);
    EXPECT_EQ(data.UpgradeCost, c.cost);
    EXPECT_EQ(data.UpgradeCards, c.cards);
    ASSERT_EQ(data.CurrentImprovements.size(), 1u);
    ASSERT_EQ(data.NewImprovements.size(), 1u);
    EXPECT_EQ(data.CurrentImprovements[0].Quantity, c.current);
    EXPECT_EQ(data.NewImprovements[0].Quantity, c.next);
  }
}

TEST(ManagersSaveTest, CardsAndLevelsSurviveARestart) {
  std::map<std::string, std::string> committed;
  {
    TestWorld world;
    economy_test::TestContent content;
    economy_test::Hub hub(world);
    // The first level of this manager takes one card, so 4 cards become the 3 in the saved text.
    hub.managers->AddCard("tanker_manager", 4);
    ASSERT_TRUE(hub.managers->Upgrade("tanker_manager"));
    VARN::Varn::Core()->Save(true, false);
    committed = world.store.CommittedSnapshot();
    EXPECT_EQ(committed.at("managers"),
              R"({"Managers":[{"Id":"tanker_manager","Level":1,"Cards":3}]})");
  }
  TestWorld world(committed, TestWorld::START_TICKS);
  economy_test::TestContent content;
  economy_test::Hub hub(world);
  // The saved text holds no prices. The full state fills Data from the content for level 1, whose
  // next step asks 2 cards.
  const FENK::ManagerState state = hub.managers->Model().GetStateFull("tanker_manager");
  EXPECT_EQ(state.Level, 1);
  EXPECT_EQ(state.Cards, 3);
  ASSERT_TRUE(state.Data.has_value());
  EXPECT_EQ(state.Data->UpgradeCards, 2);
}

}  // namespace
