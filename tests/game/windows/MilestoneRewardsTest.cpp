// Milestone rewards against the saved record of what was paid: a save already past milestones,
// restarts, a level lost with a killed game, an unreadable record; and the manager window that
// follows the cards and coins as they arrive.
#include "game/economy/managers/ManagersController.h"
#include "game/windows/GameWindowsFixture.h"
#include "game/windows/RewardWindow.h"
#include "game/windows/UpgradeManagerWindow.h"

namespace {
using FENK::Managers::UI::UpgradeManagerWindow;
using Disk = std::map<std::string, std::string>;

// The test content pays 7 coins and 2 well_manager cards at well 10, and 1 card each of
// tanker_manager and well_manager at shop 3.
class MilestoneRewardsTest : public windows_test::GameWindowsTest {
 protected:
  // A save with the well at 12 and the shop at 3, 50 coins and no cards, written by a game that
  // kept no milestone record (or, with `record`, that one).
  Disk PastBothMilestones(const char* record = nullptr) const {
    Disk disk{{"income_objects", R"({"Objects": [{"Id": "well", "Level": 12, "LevelSpeed": 1},
                                           {"Id": "shop", "Level": 3, "LevelSpeed": 1}],
                              "LastTimeInGame": )" +
                                     std::to_string(world->clock.NowTicks()) + "}"},
              {"player", R"({"SoftCurrency": "0", "Coins": 50})"}};
    if (record != nullptr) disk["milestones"] = record;
    return disk;
  }
  int32_t Cards(const std::string& manager) const {
    return hub->managers->Model().GetStateLight(manager).Cards;
  }
  // Collects the reward on screen, if any; the number of milestones it summed.
  int32_t CollectReward() {
    auto* reward = Open<FENK::RewardWindow>();
    if (reward == nullptr) return 0;
    const int32_t count = reward->Count();
    ButtonAt(reward, "Panel/Collect")->Press();
    Settle();
    return count;
  }
};

TEST_F(MilestoneRewardsTest, ASaveAlreadyPastMilestonesIsPaidWhatTheRecordLacksOnceInOnePopUp) {
  struct Case {
    const char* name;
    const char* record;  // null: none saved
    int32_t coins, wellCards, tankerCards, shown;
    const char* message;
  } cases[] = {
      {"no record: both", nullptr, 57, 3, 1, 2, "2 milestones reached!"},
      {"the well's recorded: the shop's", R"({"Paid": [{"ObjectId": "well", "Levels": [10]}]})", 50,
       1, 1, 1, "reached level 3!"},
      {"both recorded", R"({"Paid": [{"ObjectId": "well", "Levels": [10]},
                                     {"ObjectId": "shop", "Levels": [3]}]})",
       50, 0, 0, 0, ""},
      {"both recorded, the well twice", R"({"Paid": [{"ObjectId": "shop", "Levels": [3]},
          {"ObjectId": "well", "Levels": [10, 10]}, {"ObjectId": "well", "Levels": []}]})",
       50, 0, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartOn(PastBothMilestones(c.record));
    Settle();
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(Cards("well_manager"), c.wellCards);
    EXPECT_EQ(Cards("tanker_manager"), c.tankerCards);
    if (c.shown > 0) {
      auto* reward = Open<FENK::RewardWindow>();
      ASSERT_NE(reward, nullptr);
      EXPECT_NE(Text(reward, "Panel/Message").find(c.message), std::string::npos)
          << Text(reward, "Panel/Message");
    }
    EXPECT_EQ(CollectReward(), c.shown);
    EXPECT_EQ(Open<FENK::RewardWindow>(), nullptr) << "one pop-up for all of them";

    // Saved and started again, twice: nothing is paid again.
    for (int restart = 0; restart < 2; ++restart) {
      Restart(true);
      Settle();
      EXPECT_EQ(Coins(), c.coins);
      EXPECT_EQ(Cards("well_manager"), c.wellCards);
      EXPECT_EQ(Cards("tanker_manager"), c.tankerCards);
      EXPECT_EQ(Open<FENK::RewardWindow>(), nullptr);
    }
  }
}

TEST_F(MilestoneRewardsTest, ALevelLostWithAKilledGameIsPaidOnceWhenBoughtAgain) {
  RaiseTo("well", 9);
  Restart(true);
  const int32_t saved = Coins();
  RaiseTo("well", 10);
  Settle();
  EXPECT_EQ(Coins(), saved + 7);
  EXPECT_EQ(CollectReward(), 1);

  // Killed before the next save: the level and its reward are gone together.
  Restart(false);
  Settle();
  EXPECT_EQ(Objects().GetStateLight("well").Level, 9);
  EXPECT_EQ(Coins(), saved);
  EXPECT_EQ(Cards("well_manager"), 0);
  EXPECT_EQ(Open<FENK::RewardWindow>(), nullptr);

  RaiseTo("well", 10);
  Settle();
  EXPECT_EQ(Coins(), saved + 7);
  EXPECT_EQ(Cards("well_manager"), 2);
  EXPECT_EQ(CollectReward(), 1);
  // The same upgrade reported twice pays once.
  VARN::Triggers::Process(VARN::Trigger::IncomeObjectUpgraded, VARN::TriggerGroup::Model, "well");
  Settle();
  EXPECT_EQ(Coins(), saved + 7);
  EXPECT_EQ(Open<FENK::RewardWindow>(), nullptr);

  Restart(true);
  Settle();
  EXPECT_EQ(Coins(), saved + 7);
  EXPECT_EQ(Cards("well_manager"), 2);
  EXPECT_EQ(Open<FENK::RewardWindow>(), nullptr);
}

TEST_F(MilestoneRewardsTest, AnUnreadableRecordIsKeptAsideAndWhatTheLevelsShowCountsAsPaid) {
  struct Case {
    const char* name;
    const char* record;
  } cases[] = {
      {"not JSON", R"({"Paid": [{"ObjectId": "well", "Lev)"},
      {"wrong type", R"({"Paid": {"well": 10}})"},
      {"a level below 1", R"({"Paid": [{"ObjectId": "well", "Levels": [-10]}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Disk disk = PastBothMilestones(c.record);
    // The save the record came with holds what the two rewards paid.
    disk["player"] = R"({"SoftCurrency": "0", "Coins": 57})";
    disk["managers"] = R"({"Managers": [{"Id": "well_manager", "Level": 0, "Cards": 3},
                                        {"Id": "tanker_manager", "Level": 0, "Cards": 1}]})";
    log.clear();
    StartOn(disk);
    Settle();
    EXPECT_EQ(Coins(), 57);
    EXPECT_EQ(Cards("well_manager"), 3);
    EXPECT_EQ(Open<FENK::RewardWindow>(), nullptr);
    EXPECT_EQ(world->store.GetString("milestones.corrupt").value_or(""), c.record);
    bool named = false;
    for (const auto& line : log) named |= line.find("\"milestones\"") != std::string::npos;
    EXPECT_TRUE(named) << "the log names the record";

    // The next save writes a sound record; the text set aside stays.
    Restart(true);
    Settle();
    EXPECT_EQ(Coins(), 57);
    EXPECT_EQ(Open<FENK::RewardWindow>(), nullptr);
    EXPECT_EQ(world->store.GetString("milestones.corrupt").value_or(""), c.record);
  }
}

TEST_F(MilestoneRewardsTest, AnOpenManagerWindowFollowsCardsAndCoinsAsTheyArrive) {
  hub->managers->AddCard("well_manager", 1);
  ASSERT_TRUE(hub->managers->ShowManagerWindow("well_manager"));
  Settle();
  auto* window = Open<UpgradeManagerWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Text(window, "Panel/Cards/Count"), "1/2");
  EXPECT_FALSE(LooksPayable(window, "Panel/Button"));

  // A card from elsewhere (the cheat, a reward) completes the hire: the window says so at once.
  hub->managers->AddCard("well_manager", 1);
  world->Step();
  EXPECT_EQ(Text(window, "Panel/Cards/Count"), "2/2");
  EXPECT_EQ(Text(window, "Panel/Cost/Cards"), "2/2");
  EXPECT_FLOAT_EQ(At(window, "Panel/Cards/Bar")->GetComponent<FENK::SliderView>()->Target(), 1.0f);
  EXPECT_TRUE(LooksPayable(window, "Panel/Button"));
  EXPECT_EQ(Text(window, "Panel/Button/Caption"), "Unlock");
  ButtonAt(window, "Panel/Button")->Press();
  world->Step();
  EXPECT_EQ(Text(window, "Panel/Level"), "Level 1");
  EXPECT_EQ(Text(window, "Panel/Button/Caption"), "Upgrade");
  EXPECT_EQ(Text(window, "Panel/Cards/Count"), "0/5");

  // Another manager's cards change nothing here.
  hub->managers->AddCard("tanker_manager", 1);
  world->Step();
  EXPECT_EQ(Text(window, "Panel/Cards/Count"), "0/5");

  // A milestone reached while the window is open: its cards and coins show behind the pop-up.
  RaiseTo("well", 10);
  world->Step();
  EXPECT_EQ(Text(window, "Panel/Cards/Count"), "2/5");
  EXPECT_EQ(Text(window, "Panel/Cost/Coins"), std::to_string(Coins()) + "/20");
  EXPECT_EQ(Coins(), 47);
  hub->managers->AddCard("well_manager", 3);
  world->Step();
  EXPECT_TRUE(LooksPayable(window, "Panel/Button"));

  // The coins go and come back: grey, then green again, without reopening.
  ASSERT_TRUE(hub->player->ChangeItemCount(VARN::GameItem::Coin, int32_t{-40}));
  world->Step();
  EXPECT_EQ(Text(window, "Panel/Cost/Coins"), "7/20");
  EXPECT_FALSE(LooksPayable(window, "Panel/Button"));
  ASSERT_TRUE(hub->player->ChangeItemCount(VARN::GameItem::Coin, int32_t{13}));
  world->Step();
  EXPECT_EQ(Text(window, "Panel/Cost/Coins"), "20/20");
  EXPECT_TRUE(LooksPayable(window, "Panel/Button"));
}

}  // namespace
