// The buildings list, the truck list, the manager window, the milestone rewards and the windows
// asked for something the database does not know.
#include "game/economy/managers/ManagersController.h"
#include "game/economy/transport/TransportController.h"
#include "game/windows/GameWindowsFixture.h"
#include "game/windows/ObjectsIncomeWindow.h"
#include "game/windows/RewardWindow.h"
#include "game/windows/SliderView.h"
#include "game/windows/TransportWindow.h"
#include "game/windows/UpgradeManagerWindow.h"
#include "game/windows/UpgradeObjectWindow.h"

namespace {
using FENK::Managers::UI::UpgradeManagerWindow;
using windows_test::GameWindowsTest;

TEST_F(GameWindowsTest, TheBuildingsListShowsEveryBuildingAndTurnsARowBuiltWhenItIsBought) {
  ASSERT_TRUE(hub->incomeObjects->ShowIncomeObjectsWindow());
  Settle();
  auto* window = Open<FENK::ObjectsIncomeWindow>();
  ASSERT_NE(window, nullptr);
  std::vector<std::string> ids;
  for (auto& row : window->Rows()) ids.push_back(row->Id());
  EXPECT_EQ(ids, (std::vector<std::string>{"well", "pump", "refinery", "shop", "kiosk"}));
  auto* well = At(window, "Safe/Panel/List/Content/Row_well");
  auto* pump = At(window, "Safe/Panel/List/Content/Row_pump");
  ASSERT_TRUE(well && pump);
  // For sale with its price; the pump is locked with what opens it.
  EXPECT_TRUE(Shown(well->GetComponent<FENK::ObjectIncomePanelView>(), "Buy"));
  EXPECT_FALSE(Shown(well->GetComponent<FENK::ObjectIncomePanelView>(), "Built"));
  EXPECT_EQ(Text(well->GetComponent<FENK::ObjectIncomePanelView>(), "Buy/Price"),
            FENK::BigIntegerExtension::ToFormatString(
                Objects().GetStateFull("well").Data->IncomeUpgradeCost));
  auto* pumpRow = pump->GetComponent<FENK::ObjectIncomePanelView>();
  EXPECT_TRUE(Shown(pumpRow, "Locked"));
  EXPECT_FALSE(Shown(pumpRow, "Buy"));
  EXPECT_NE(Text(pumpRow, "Locked/Text").find("Lv. 2"), std::string::npos)
      << Text(pumpRow, "Locked/Text");

  // Bought from the list: the row is built at once, without reopening.
  auto* wellRow = well->GetComponent<FENK::ObjectIncomePanelView>();
  ButtonAt(wellRow, "Buy")->Press();
  world->Step();
  EXPECT_TRUE(Objects().IsBuilt("well"));
  EXPECT_TRUE(Shown(wellRow, "Built"));
  EXPECT_FALSE(Shown(wellRow, "Buy"));
  EXPECT_EQ(Text(wellRow, "Built/Level/Label"), "Lv. 1");
  // A level bought elsewhere opens the pump: its row shows its price.
  RaiseTo("well", 2);
  world->Step();
  EXPECT_FALSE(Shown(pumpRow, "Locked"));
  EXPECT_TRUE(Shown(pumpRow, "Buy"));
  EXPECT_EQ(Text(wellRow, "Built/Level/Label"), "Lv. 2");
}

TEST_F(GameWindowsTest, ABuiltRowOpensItsBuildingOverTheListAndTheBackKeyReturnsToTheList) {
  RaiseTo("well", 3);
  ASSERT_TRUE(hub->incomeObjects->ShowIncomeObjectsWindow());
  Settle();
  auto* list = Open<FENK::ObjectsIncomeWindow>();
  ASSERT_NE(list, nullptr);
  auto* well = At(list, "Safe/Panel/List/Content/Row_well");
  auto* refinery = At(list, "Safe/Panel/List/Content/Row_refinery");
  ASSERT_TRUE(well && refinery);

  // A row that is not built yet is no way in.
  refinery->GetComponent<engine::Button>()->Press();
  Settle();
  EXPECT_EQ(Open<FENK::UpgradeObjectWindow>(), nullptr);

  well->GetComponent<engine::Button>()->Press();
  Settle();
  auto* building = Open<FENK::UpgradeObjectWindow>();
  ASSERT_NE(building, nullptr) << "the built well's row opens its window";
  EXPECT_EQ(building->ObjectId(), "well");
  EXPECT_EQ(Text(building, "Panel/Body/Income/LevelCurrent"), "Lv. 3");

  // A level bought there shows in the list once the player is back on it.
  hub->GiveMoney(1'000'000'000);
  ButtonAt(building, "Panel/Body/Income/Button")->Press();
  PressBackKey();
  EXPECT_EQ(Open<FENK::UpgradeObjectWindow>(), nullptr);
  ASSERT_EQ(Open<FENK::ObjectsIncomeWindow>(), list) << "the list is still open beneath";
  EXPECT_EQ(Text(well->GetComponent<FENK::ObjectIncomePanelView>(), "Built/Level/Label"), "Lv. 4");
}

TEST_F(GameWindowsTest, ABuyFromTheListRefusedBecauseTheBalanceFellLeavesTheRowForSale) {
  ASSERT_TRUE(hub->incomeObjects->ShowIncomeObjectsWindow());
  Settle();
  auto* window = Open<FENK::ObjectsIncomeWindow>();
  ASSERT_NE(window, nullptr);
  auto* row =
      At(window, "Safe/Panel/List/Content/Row_well")->GetComponent<FENK::ObjectIncomePanelView>();
  EXPECT_TRUE(LooksPayable(row, "Buy"));
  // The balance goes elsewhere between drawing the button and the tap.
  ASSERT_TRUE(hub->player->ChangeItemCount(VARN::GameItem::SoftCurrency,
                                           engine::BigInteger(0) - hub->Soft()));
  ButtonAt(row, "Buy")->onClick.Invoke();
  world->Step();
  EXPECT_FALSE(Objects().IsBuilt("well"));
  EXPECT_EQ(hub->Soft(), engine::BigInteger(0));
  EXPECT_TRUE(Shown(row, "Buy"));
  EXPECT_FALSE(LooksPayable(row, "Buy"));
}

TEST_F(GameWindowsTest, TheTruckListBuysSimpleLinesAndShowsTheManagerOfAManagedOne) {
  ASSERT_TRUE(hub->transport->ShowTransportWindow());
  Settle();
  auto* window = Open<FENK::TransportUI::TransportWindow>();
  ASSERT_NE(window, nullptr);
  ASSERT_EQ(window->Rows().size(), 3u);
  auto* truck = window->Rows()[0].Get();
  auto* tanker = window->Rows()[1].Get();
  auto* van = window->Rows()[2].Get();
  EXPECT_EQ(truck->Id(), "truck");
  EXPECT_EQ(Text(truck, "Unlocked/Upgrade/Caption"), "Buy");
  EXPECT_TRUE(Shown(van, "Locked"));
  EXPECT_FALSE(Shown(tanker, "Unlocked/Upgrade")) << "a managed line is not bought";

  ButtonAt(truck, "Unlocked/Upgrade")->Press();
  world->Step();
  EXPECT_EQ(hub->transport->Model().GetStateLight("truck").Level, 1);
  EXPECT_EQ(Text(truck, "Unlocked/Upgrade/Caption"), "Upgrade");
  EXPECT_EQ(Text(truck, "Level/Label"), "Lv. 1");
  auto capacity = hub->transport->Model().GetCapacity("truck");
  EXPECT_EQ(Text(truck, "Unlocked/Capacity/Value"),
            std::to_string(capacity.first) + "/" + std::to_string(capacity.second));
  RaiseTo("well", 3);  // opens the tanker's line
  world->Step();
  EXPECT_FALSE(Shown(tanker, "Locked"));
  // A managed line runs as soon as it opens; its card offers the manager, not yet hired.
  EXPECT_TRUE(Shown(tanker, "Unlocked/Manager"));
  EXPECT_EQ(Text(tanker, "Unlocked/Manager/Level/Label"), "Lv. 0");
  hub->managers->AddCard("tanker_manager", 1);
  ASSERT_TRUE(hub->managers->Upgrade("tanker_manager"));
  world->Step();
  EXPECT_TRUE(Shown(tanker, "Unlocked/Manager"));
  EXPECT_EQ(Text(tanker, "Unlocked/Manager/Level/Label"), "Lv. 1");
  EXPECT_FALSE(Shown(tanker, "Unlocked/Upgrade"));
}

TEST_F(GameWindowsTest, TheManagerWindowCountsCardsAndCoinsAndHiresAndLevelsTheManager) {
  hub->managers->AddCard("well_manager", 1);
  ASSERT_TRUE(hub->managers->ShowManagerWindow("well_manager"));
  Settle();
  auto* window = Open<UpgradeManagerWindow>();
  ASSERT_NE(window, nullptr);
  // One of the two cards for hiring: enough coins, yet the button waits for the cards.
  EXPECT_EQ(Text(window, "Panel/Cards/Count"), "1/2");
  EXPECT_EQ(Text(window, "Panel/Button/Caption"), "Unlock");
  EXPECT_FALSE(LooksPayable(window, "Panel/Button"));
  // Before the hire the costs line gives way to what hiring does.
  EXPECT_FALSE(Shown(window, "Panel/Cost"));
  EXPECT_TRUE(Shown(window, "Panel/Hint"));
  EXPECT_EQ(Text(window, "Panel/Rarity/Label"), "Rare");
  EXPECT_EQ(At(window, "Panel/Card/Icon")->GetComponent<engine::Image>()->sprite, "")
      << "a manager without pictures has an empty portrait";
  window->Close();
  Settle();

  hub->managers->AddCard("well_manager", 4);
  ASSERT_TRUE(hub->managers->ShowManagerWindow("well_manager"));
  Settle();
  window = Open<UpgradeManagerWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(LooksPayable(window, "Panel/Button"));
  ButtonAt(window, "Panel/Button")->Press();  // hires: 2 cards, 10 coins
  world->Step();
  EXPECT_EQ(hub->managers->Model().GetStateLight("well_manager").Level, 1);
  EXPECT_EQ(Coins(), 40);
  EXPECT_EQ(Text(window, "Panel/Level"), "Level 1");
  EXPECT_EQ(Text(window, "Panel/Button/Caption"), "Upgrade");
  EXPECT_TRUE(Shown(window, "Panel/Cost"));
  EXPECT_FALSE(Shown(window, "Panel/Hint"));
  // Three of the five cards of the next level: the bar at 3 of 5, both card texts 3/5.
  EXPECT_EQ(Text(window, "Panel/Cards/Count"), "3/5");
  EXPECT_EQ(Text(window, "Panel/Cost/Cards"), "3/5");
  EXPECT_EQ(Text(window, "Panel/Cost/Coins"), "40/20");
  auto* bar = At(window, "Panel/Cards/Bar")->GetComponent<FENK::SliderView>();
  EXPECT_FLOAT_EQ(bar->Target(), 0.6f);
  EXPECT_FALSE(LooksPayable(window, "Panel/Button"));
  // Coins spent elsewhere show in the coins line at once.
  ASSERT_TRUE(hub->player->ChangeItemCount(VARN::GameItem::Coin, int32_t{-35}));
  world->Step();
  EXPECT_EQ(Text(window, "Panel/Cost/Coins"), "5/20");
}

TEST_F(GameWindowsTest, AManagerAtItsTopLevelShowsOnlyTheMaximum) {
  hub->managers->AddCard("shop_manager", 0);  // its only level asks for no cards
  ASSERT_TRUE(hub->managers->Upgrade("shop_manager"));
  ASSERT_TRUE(hub->managers->ShowManagerWindow("shop_manager"));
  Settle();
  auto* window = Open<UpgradeManagerWindow>();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Shown(window, "Panel/Max"));
  EXPECT_FALSE(Shown(window, "Panel/Button"));
  EXPECT_FALSE(Shown(window, "Panel/Cards/Bar"));
}

TEST_F(GameWindowsTest, AMilestonePaysCardsAndCoinsOnceAndShowsTheReward) {
  RaiseTo("well", 9);
  const int32_t coins = Coins();
  EXPECT_EQ(Open<FENK::RewardWindow>(), nullptr);
  RaiseTo("well", 10);
  Settle();
  EXPECT_EQ(Coins(), coins + 7);
  EXPECT_EQ(hub->managers->Model().GetStateLight("well_manager").Cards, 2);
  auto* reward = Open<FENK::RewardWindow>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(Text(reward, "Panel/Rewards/Coins/Value"), "+7");
  EXPECT_EQ(Text(reward, "Panel/Rewards/Card1/Count"), "x2");
  EXPECT_FALSE(Shown(reward, "Panel/Rewards/Card2"));
  ButtonAt(reward, "Panel/Collect")->Press();
  Settle();
  EXPECT_EQ(Open<FENK::RewardWindow>(), nullptr);
  // The next levels pay nothing more.
  RaiseTo("well", 12);
  Settle();
  EXPECT_EQ(Coins(), coins + 7);
  EXPECT_EQ(hub->managers->Model().GetStateLight("well_manager").Cards, 2);
  EXPECT_EQ(Open<FENK::RewardWindow>(), nullptr);

  // A reward of two managers' cards and no coins shows two cards and no coin slot.
  RaiseTo("shop", 3);
  Settle();
  reward = Open<FENK::RewardWindow>();
  ASSERT_NE(reward, nullptr);
  EXPECT_TRUE(Shown(reward, "Panel/Rewards/Card2"));
  EXPECT_FALSE(Shown(reward, "Panel/Rewards/Coins"));
  EXPECT_EQ(hub->managers->Model().GetStateLight("tanker_manager").Cards, 1);
  EXPECT_EQ(hub->managers->Model().GetStateLight("well_manager").Cards, 3);
}

TEST_F(GameWindowsTest, AWindowAskedForSomethingUnknownIsNotShownAndTheNextOneOpens) {
  RaiseTo("well", 1);
  // Through the controllers: refused before the windows manager is asked.
  EXPECT_FALSE(hub->incomeObjects->ShowIncomeObjectWindow("nope", nullptr));
  EXPECT_FALSE(hub->incomeObjects->ShowIncomeObjectWindow("pump", nullptr)) << "not built";
  EXPECT_FALSE(hub->managers->ShowManagerWindow("nope"));
  // Straight to the windows manager with data it cannot show: closed at once, logged.
  struct Case {
    const char* name;
    std::any data;
  };
  for (const Case& c :
       {Case{"UpgradeObjectWindow", FENK::UpgradeObjectWindow::Data{"nope"}},
        Case{"UpgradeObjectWindow", std::any{}},
        Case{"UpgradeManagerWindow", UpgradeManagerWindow::Data{"nope", {}}},
        Case{"UpgradeManagerWindow", std::any{}}, Case{"RewardWindow", std::any{}}}) {
    SCOPED_TRACE(c.name);
    log.clear();
    FENK::GameWindows::Show(c.name, c.data);
    Settle();
    EXPECT_TRUE(Windows().empty());
    EXPECT_FALSE(log.empty()) << "nothing logged";
    EXPECT_FALSE(Manager()->HasActiveWindows());
  }
  ASSERT_TRUE(hub->incomeObjects->ShowIncomeObjectWindow("well", nullptr));
  Settle();
  EXPECT_NE(Open<FENK::UpgradeObjectWindow>(), nullptr);
}

}  // namespace
