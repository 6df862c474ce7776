// The building window: level bands, the speed gate of the manager, the arrows, the prices.
#include "engine/ui/Slider.h"
#include "game/economy/managers/ManagersController.h"
#include "game/windows/GameWindowsFixture.h"
#include "game/windows/SliderView.h"
#include "game/windows/UpgradeManagerWindow.h"
#include "game/windows/UpgradeObjectWindow.h"

namespace {
using FENK::UpgradeObjectWindow;
using windows_test::GameWindowsTest;

constexpr const char* INCOME = "Panel/Body/Income/";
constexpr const char* SPEED = "Panel/Body/Speed/Upgrade/";

class UpgradeObjectWindowTest : public GameWindowsTest {
 protected:
  UpgradeObjectWindow* OpenFor(const std::string& id) {
    EXPECT_TRUE(hub->incomeObjects->ShowIncomeObjectWindow(id, [this] { ++closed; }));
    Settle();
    return Open<UpgradeObjectWindow>();
  }
  float Bar(UpgradeObjectWindow* window, const std::string& panel) {
    auto* bar = At(window, panel + "Bar")->GetComponent<FENK::SliderView>();
    return bar ? bar->Target() * static_cast<float>(bar->_valueFull) : -1;
  }
  int64_t BarFull(UpgradeObjectWindow* window, const std::string& panel) {
    auto* bar = At(window, panel + "Bar")->GetComponent<FENK::SliderView>();
    return bar ? bar->_valueFull : -1;
  }
  int closed = 0;
};

TEST_F(UpgradeObjectWindowTest, TheIncomePanelShowsTheBandOfTheLevelAndMovesOnAsLevelsAreBought) {
  RaiseTo("well", 1);
  UpgradeObjectWindow* window = OpenFor("well");
  ASSERT_NE(window, nullptr);
  // The well's income table has rows at 1 and 10; past 10 the bands run in steps of 50.
  struct Case {
    int level;
    const char* current;
    const char* next;
    int64_t full;
    float filled;
  };
  for (const Case& c : {Case{1, "Lv. 1", "Lv. 10", 9, 0}, Case{9, "Lv. 9", "Lv. 10", 9, 8},
                        Case{10, "Lv. 10", "Lv. 60", 50, 0}, Case{57, "Lv. 57", "Lv. 60", 50, 47},
                        Case{60, "Lv. 60", "Lv. 110", 50, 0}}) {
    // Bought while the window is open: the window follows the model's trigger.
    RaiseTo("well", c.level);
    world->Step();
    SCOPED_TRACE(c.level);
    EXPECT_EQ(Text(window, std::string(INCOME) + "LevelCurrent"), c.current);
    EXPECT_EQ(Text(window, std::string(INCOME) + "LevelNext"), c.next);
    EXPECT_EQ(BarFull(window, INCOME), c.full);
    EXPECT_FLOAT_EQ(Bar(window, INCOME), c.filled);
  }
  // The income label follows too: per minute, in the compact notation.
  FENK::ObjectState state = Objects().GetStateFull("well");
  EXPECT_EQ(Text(window, "Panel/Body/Info/IncomeValue"),
            FENK::BigIntegerExtension::ToFormatString(state.Data->Income));
  EXPECT_EQ(Text(window, std::string(INCOME) + "Button/Price"),
            FENK::BigIntegerExtension::ToFormatString(state.Data->IncomeUpgradeCost));
  EXPECT_EQ(Text(window, std::string(INCOME) + "Factor/Label"), "x1.12");
}

TEST_F(UpgradeObjectWindowTest, AManagerGatedSpeedLevelShowsWhatTheManagerNeedsUntilItIsReached) {
  RaiseTo("well", 1);
  hub->GiveMoney(1'000'000);
  ASSERT_TRUE(hub->incomeObjects->UpgradeSpeed("well"));  // speed level 2; level 3 is gated
  UpgradeObjectWindow* window = OpenFor("well");
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(Shown(window, std::string(SPEED) + "Button"));
  ASSERT_TRUE(Shown(window, std::string(SPEED) + "Locked"));
  EXPECT_NE(Text(window, std::string(SPEED) + "Locked/Text").find("Lv. 1"), std::string::npos)
      << Text(window, std::string(SPEED) + "Locked/Text");
  EXPECT_EQ(Text(window, "Panel/Body/Info/Manager/Level/Label"), "Lv. 0");

  // Hiring the manager while the window is open opens the level and the card shows it.
  hub->managers->AddCard("well_manager", 2);
  ASSERT_TRUE(hub->managers->Upgrade("well_manager"));
  world->Step();
  EXPECT_TRUE(Shown(window, std::string(SPEED) + "Button"));
  EXPECT_FALSE(Shown(window, std::string(SPEED) + "Locked"));
  EXPECT_EQ(Text(window, "Panel/Body/Info/Manager/Level/Label"), "Lv. 1");

  // Up to the shortest cycle (level 4): only the top-speed note is left.
  ASSERT_TRUE(hub->incomeObjects->UpgradeSpeed("well"));
  world->Step();
  EXPECT_TRUE(Shown(window, std::string(SPEED) + "Button"));
  ASSERT_TRUE(hub->incomeObjects->UpgradeSpeed("well"));
  world->Step();
  EXPECT_FALSE(Shown(window, "Panel/Body/Speed/Upgrade"));
  EXPECT_TRUE(Shown(window, "Panel/Body/Speed/Max"));
  EXPECT_EQ(Text(window, "Panel/Body/Info/CycleValue"), "4 s");
}

TEST_F(UpgradeObjectWindowTest, TheArrowsStepThroughTheBuiltBuildingsOfTheGroupWithTheirManagers) {
  RaiseTo("well", 2);  // opens the pump
  RaiseTo("pump", 1);
  RaiseTo("shop", 1);  // another group: never a neighbour
  UpgradeObjectWindow* window = OpenFor("well");
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(Shown(window, "Panel/Body/Info/Manager"));
  EXPECT_EQ(window->ManagerId(), "well_manager");

  ButtonAt(window, "Panel/Next")->Press();
  world->Step();
  EXPECT_EQ(window->ObjectId(), "pump");
  EXPECT_FALSE(Shown(window, "Panel/Body/Info/Manager")) << "the pump has no manager";
  EXPECT_EQ(window->ManagerId(), "");
  EXPECT_EQ(Text(window, std::string(INCOME) + "LevelCurrent"), "Lv. 1");
  // A pump level bought now refreshes the pump, not the well.
  RaiseTo("pump", 2);
  world->Step();
  EXPECT_EQ(Text(window, std::string(INCOME) + "LevelCurrent"), "Lv. 2");

  // Two built buildings: the previous one of the pump is the well again, with its manager.
  ButtonAt(window, "Panel/Prev")->Press();
  world->Step();
  EXPECT_EQ(window->ObjectId(), "well");
  EXPECT_TRUE(Shown(window, "Panel/Body/Info/Manager"));
  EXPECT_EQ(Text(window, std::string(INCOME) + "LevelCurrent"), "Lv. 2");

  // Closing runs the caller's completion once (the camera's zoom back).
  PressBackKey();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(Open<UpgradeObjectWindow>(), nullptr);
}

TEST_F(UpgradeObjectWindowTest, AnUpgradeRefusedBecauseTheBalanceFellSpendsNothingAndShowsIt) {
  RaiseTo("well", 1);
  // Exactly the price: the button is payable.
  FENK::ObjectState state = Objects().GetStateFull("well");
  ASSERT_TRUE(hub->player->ChangeItemCount(VARN::GameItem::SoftCurrency,
                                           state.Data->IncomeUpgradeCost - hub->Soft()));
  UpgradeObjectWindow* window = OpenFor("well");
  ASSERT_NE(window, nullptr);
  const std::string button = std::string(INCOME) + "Button";
  EXPECT_TRUE(LooksPayable(window, button));

  // The first tap buys; a second tap in the same frame finds the balance gone.
  engine::Button* upgrade = ButtonAt(window, button);
  upgrade->onClick.Invoke();
  EXPECT_EQ(Objects().GetStateLight("well").Level, 2);
  const engine::BigInteger left = hub->Soft();
  upgrade->onClick.Invoke();
  EXPECT_EQ(Objects().GetStateLight("well").Level, 2);
  EXPECT_EQ(hub->Soft(), left) << "nothing spent";
  EXPECT_FALSE(LooksPayable(window, button)) << "the button shows that it cannot be paid";

  // Money coming in makes it payable again while the window is open.
  hub->GiveMoney(1'000'000);
  world->Step();
  EXPECT_TRUE(LooksPayable(window, button));
}

TEST_F(UpgradeObjectWindowTest, TheManagerCardOpensTheManagerWindowOverTheBuildingWindow) {
  RaiseTo("well", 1);
  UpgradeObjectWindow* window = OpenFor("well");
  ASSERT_NE(window, nullptr);
  ButtonAt(window, "Panel/Body/Info/Manager")->Press();
  Settle();
  auto* manager = Open<FENK::Managers::UI::UpgradeManagerWindow>();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->Id(), "well_manager");
  EXPECT_NE(Open<UpgradeObjectWindow>(), nullptr) << "the building window stays under it";
}

}  // namespace
