// Whether the managers can reach the levels the content asks of them from what play gives.
#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "game/EconomyFixture.h"
#include "game/economy/database/Databases.h"
#include "game/economy/milestones/ManagerProgressCheck.h"
#include "game/economy/milestones/MilestonesDb.h"

namespace {
using FENK::ManagerProgressCheck;
using FENK::MilestonesDb;

// Looks for a part of any one problem, so the tests don't depend on the order of the list or on
// the full wording.
bool Mentions(const std::vector<std::string>& problems, const std::string& part) {
  for (const auto& p : problems)
    if (p.find(part) != std::string::npos) return true;
  return false;
}

std::string Joined(const std::vector<std::string>& problems) {
  std::string out;
  for (const auto& p : problems) out += p + "\n";
  return out;
}

// The test content: the well's manager (rare) needs 2, 5 and 0 cards and 10, 20 and 40 coins;
// the tanker's manager 1 and 2 cards, 5 and 10 coins; the shop's manager nothing. The well's
// speed level 3 waits for its manager at level 1.
TEST(ManagerProgressCheck, CountsManagerLevelsOnlyFromTheCardsAndCoinsThatPlayGives) {
  auto db = economy_test::Parse<FENK::InfrastructureDb>(economy_test::INFRASTRUCTURE);
  // The expected parts must all be found, but further problems are allowed beside them. An empty
  // list is stricter: it demands that there are no problems at all.
  struct Case {
    const char* what;
    const char* milestones;
    int32_t startCoins;
    std::vector<std::string> expected;  // parts of problems; empty: valid
  };
  // Seven cards cover 2 + 5 + 0 for the well's manager and three cover 1 + 2 for the tanker's. In
  // the second case there are 50 + 30 = 80 coins. Each top is weighed against that sum by itself,
  // 70 and 15, so the case is valid although both together cost 85. In the third, 50 coins pay for
  // the gate and the tanker's manager but not for the 70.
  const Case cases[] = {
      {"no card anywhere: the gate and both tops are out of reach",
       R"({"Milestones": []})",
       50,
       {"speed level 3 waits for \"well_manager\" at level 1", "give 0 of the 2 cards",
        "\"well_manager\".Upgrades: the top level 3 is never reached",
        "\"tanker_manager\".Upgrades: the top level 2 is never reached"}},
      {"every card and enough coins",
       R"({"Milestones": [
         {"ObjectId": "well", "Level": 10, "Coins": 30, "Cards": [{"ManagerId": "well_manager", "Count": 7}]},
         {"ObjectId": "shop", "Level": 10, "Coins": 0, "Cards": [{"ManagerId": "tanker_manager", "Count": 3}]}]})",
       50,
       {}},
      {"the cards but not the coins for a manager's top",
       R"({"Milestones": [
         {"ObjectId": "well", "Level": 10, "Coins": 0, "Cards": [{"ManagerId": "well_manager", "Count": 7}]},
         {"ObjectId": "shop", "Level": 10, "Coins": 0, "Cards": [{"ManagerId": "tanker_manager", "Count": 3}]}]})",
       50,
       {"\"well_manager\".Upgrades: the top level 3 is never reached: the start and the "
        "milestones give 50 of the 70 coins"}},
      {"no coins at all: even the gate's level-up cannot be paid",
       R"({"Milestones": [
         {"ObjectId": "well", "Level": 10, "Coins": 0, "Cards": [{"ManagerId": "well_manager", "Count": 7}]},
         {"ObjectId": "shop", "Level": 10, "Coins": 0, "Cards": [{"ManagerId": "tanker_manager", "Count": 3}]}]})",
       0,
       {"speed level 3 waits for \"well_manager\" at level 1", "give 0 of the 10 coins",
        "the levels that gate speed levels and unlocks cost 10 coins together"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto milestones = economy_test::Parse<MilestonesDb>(c.milestones);
    auto problems = ManagerProgressCheck::Problems(*db, *milestones, c.startCoins);
    if (c.expected.empty()) {
      EXPECT_TRUE(problems.empty()) << Joined(problems);
    }
    for (const auto& part : c.expected)
      EXPECT_TRUE(Mentions(problems, part)) << part << "\n" << Joined(problems);
  }
}

TEST(ManagerProgressCheck, ALineThatOpensOnAManagerLevelNeverOpensWithoutItsCards) {
  // The van opens once the well's manager is at level 2 (7 cards): the infrastructure alone
  // calls it reachable, the check with the milestones does not.
  std::string text = economy_test::INFRASTRUCTURE;
  const std::string vanCondition = R"({"UnlockConditionType": 1, "Name": "truck", "Value": 2})";
  // The condition must match the fixture's text to the letter. If it isn't found, the position is
  // npos and replace throws std::out_of_range, so a changed fixture stops the test instead of
  // leaving the van as it was.
  text.replace(text.find(vanCondition), vanCondition.size(),
               R"({"UnlockConditionType": 0, "Name": "well_manager", "Value": 2})");
  auto db = economy_test::Parse<FENK::InfrastructureDb>(text.c_str());
  // Six cards are one short of the 2 + 5 that level 2 takes. Coins aren't the obstacle: 50 + 100 =
  // 150 against the 10 + 20 needed.
  auto few = economy_test::Parse<MilestonesDb>(R"({"Milestones": [
    {"ObjectId": "well", "Level": 10, "Coins": 100, "Cards": [{"ManagerId": "well_manager", "Count": 6}]},
    {"ObjectId": "shop", "Level": 10, "Coins": 0, "Cards": [{"ManagerId": "tanker_manager", "Count": 3}]}]})");
  auto problems = ManagerProgressCheck::Problems(*db, *few, 50);
  EXPECT_TRUE(Mentions(problems, "Transport \"van\".UnlockConditions: never hold"))
      << Joined(problems);
  // The same milestones with a seventh card, so that card alone decides whether the van opens.
  auto enough = economy_test::Parse<MilestonesDb>(R"({"Milestones": [
    {"ObjectId": "well", "Level": 10, "Coins": 100, "Cards": [{"ManagerId": "well_manager", "Count": 7}]},
    {"ObjectId": "shop", "Level": 10, "Coins": 0, "Cards": [{"ManagerId": "tanker_manager", "Count": 3}]}]})");
  EXPECT_TRUE(ManagerProgressCheck::Problems(*db, *enough, 50).empty());
}

TEST(ManagerProgressCheck, TheShippedContentWithoutMilestonesIsRefusedAndWithThemIsValid) {
  FENK::Databases::Reset();
  // Refused content reads as an empty database, in which there would be little to find fault with,
  // so the content has to be known as valid before its problems are compared.
  ASSERT_TRUE(FENK::Databases::IsValid<FENK::InfrastructureDb>());
  const auto& db = FENK::Databases::Infrastructure();
  const int32_t start = FENK::Databases::Player().StartCoinsCount;
  // A database built in place has no milestones, which leaves the managers without cards; the
  // starting coins are the same in both checks.
  MilestonesDb none;
  auto problems = ManagerProgressCheck::Problems(db, none, start);
  EXPECT_TRUE(Mentions(problems, "speed level 21 waits for \"mgr_wally\" at level 1"))
      << Joined(problems);
  EXPECT_TRUE(ManagerProgressCheck::Problems(db, FENK::Databases::Milestones(), start).empty())
      << Joined(ManagerProgressCheck::Problems(db, FENK::Databases::Milestones(), start));
  // Covers the other databases too, since LoadAll gathers the problems of everything it loads.
  EXPECT_TRUE(FENK::Databases::LoadAll().empty()) << Joined(FENK::Databases::LoadAll());
}

TEST(ManagerProgressCheck, BrokenMilestonesAreRefusedNamingTheRecord) {
  struct Case {
    const char* text;
    const char* part;
  };
  // Each text holds one fault: a level of 0, negative coins, a card count of 0, or a second
  // milestone for the same object at the same level.
  for (const Case& c :
       {Case{R"({"Milestones": [{"ObjectId": "well", "Level": 0, "Coins": 1, "Cards": []}]})",
             "Milestones[0] (\"well\" at 0).Level"},
        Case{R"({"Milestones": [{"ObjectId": "well", "Level": 5, "Coins": -1, "Cards": []}]})",
             ".Coins: must not be negative"},
        Case{R"({"Milestones": [{"ObjectId": "well", "Level": 5, "Coins": 1,
                  "Cards": [{"ManagerId": "well_manager", "Count": 0}]}]})",
             ".Cards[0].Count"},
        Case{R"({"Milestones": [{"ObjectId": "well", "Level": 5, "Coins": 1, "Cards": []},
                  {"ObjectId": "well", "Level": 5, "Coins": 2, "Cards": []}]})",
             "Milestones[1] (\"well\" at 5): a second milestone"}}) {
    MilestonesDb db;
    std::string error;
    // Reading must succeed even in strict mode, because the JSON is well formed and complete. This
    // shows that the refusal comes from Validate and not from the reader.
    ASSERT_TRUE(engine::FromJsonText(c.text, db, engine::ReadMode::Strict, &error)) << error;
    EXPECT_FALSE(db.Validate(error));
    EXPECT_NE(error.find(c.part), std::string::npos) << error;
  }
  auto infra = economy_test::Parse<FENK::InfrastructureDb>(economy_test::INFRASTRUCTURE);
  auto unknown = economy_test::Parse<MilestonesDb>(R"({"Milestones": [
    {"ObjectId": "castle", "Level": 5, "Coins": 1, "Cards": [{"ManagerId": "ghost", "Count": 1}]}]})");
  // Whether a name exists can't be told from the milestones alone, so it is checked against the
  // infrastructure. One milestone has both an unknown object and an unknown manager, and both are
  // reported: the check doesn't stop at the first.
  auto problems = unknown->CheckAgainst(*infra);
  EXPECT_TRUE(Mentions(problems, ".ObjectId: no such income object")) << Joined(problems);
  EXPECT_TRUE(Mentions(problems, "no manager \"ghost\"")) << Joined(problems);
}

}  // namespace
