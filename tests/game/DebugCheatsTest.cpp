// The game's rows of the cheat panel: manager cards and the sandbox store's outcome.
#include <gtest/gtest.h>

#include "EconomyFixture.h"
#include "engine/platform/SandboxStore.h"
#include "game/ui/debug/ManagerCardCheats.h"
#include "game/ui/debug/StoreCheats.h"

namespace {

using FENK::ManagerCardCheats;

TEST(DebugCheatsTest, AddManagerCardGivesExactlyTheCardsTheNextLevelUpLacks) {
  TestWorld world;
  economy_test::TestContent content;
  economy_test::Hub hub(world);
  world.Step();
  // Coins are handed out up front, so the upgrades below depend on the cards alone.
  ASSERT_TRUE(hub.player->ChangeItemCount(VARN::GameItem::Coin, 1000));
  hub.managers->AddCard("well_manager", 1);
  // Hiring takes 2 cards and 1 is held, so 1 is given; a repeated call then adds nothing.
  EXPECT_EQ(ManagerCardCheats::GiveMissingCards("well_manager"), 1) << "hiring takes 2";
  EXPECT_EQ(ManagerCardCheats::GiveMissingCards("well_manager"), 0) << "nothing lacks now";
  ASSERT_TRUE(hub.managers->Upgrade("well_manager"));
  // The full 5 are missing, which shows that hiring used up the first 2 cards.
  EXPECT_EQ(ManagerCardCheats::GiveMissingCards("well_manager"), 5);
  ASSERT_TRUE(hub.managers->Upgrade("well_manager"));
  ASSERT_TRUE(hub.managers->Upgrade("well_manager"));  // the last row asks for no cards
  EXPECT_EQ(ManagerCardCheats::GiveMissingCards("well_manager"), 0) << "at its last level";
  EXPECT_EQ(hub.managers->Model().GetStateLight("well_manager").Cards, 0);
  EXPECT_EQ(ManagerCardCheats::GiveMissingCards("no_such_manager"), 0);
}

TEST(DebugCheatsTest, TheStoreRowSetsWhatTheSandboxAnswersNext) {
  engine::SandboxStore sandbox;
  engine::StorePurchasing::SetCurrent(&sandbox);
  EXPECT_TRUE(FENK::StoreCheats::SetOutcome("fail"));
  EXPECT_EQ(sandbox.GetOutcome(), engine::SandboxStore::Outcome::Fail);
  // An unknown word is refused and leaves the outcome set before it in place.
  EXPECT_FALSE(FENK::StoreCheats::SetOutcome("refund"));
  EXPECT_EQ(sandbox.GetOutcome(), engine::SandboxStore::Outcome::Fail);
  // The sandbox is local to this test, so the static pointer to it must be cleared before it goes
  // out of scope.
  engine::StorePurchasing::SetCurrent(nullptr);
}

}  // namespace
