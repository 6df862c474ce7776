// The shop and the video offer played on the shipped "Map" scene through the HUD's buttons.
#include <gtest/gtest.h>

#include "engine/scene/SceneLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/services/ads/AdvertiseController.h"
#include "framework/services/ads/DebugAds.h"
#include "framework/services/backbutton/BackButton.h"
#include "framework/windows/WindowsComponents.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeBoost.h"
#include "game/economy/player/PlayerController.h"
#include "game/hub/HubFixture.h"
#include "game/windows/ShopCard.h"
#include "game/windows/ShopWindow.h"
#include "support/TestWorld.h"

namespace {

// Both tests press buttons of the HUD found by their path in the scene, step time and then read
// the result from the player's model, the income boost or the live nodes. The fixture resets the
// databases, registers the components, loads the core components and only then loads the scene.
// The shop test takes its balances before the purchase and compares them after it. The video test
// plays the offer twice, once broken off and once finished, so the second run also shows that
// leaving early does not block a new try.
class MapShopTest : public ::testing::Test {
 protected:
  MapShopTest() {
    FENK::Databases::Reset();
    hub_test::RegisterComponents();
    VARN::RegisterWindowsComponents();
    world.engine.AddSystem(&ui);
    ui.SetScreenSize(glm::ivec2(540, 960));
    // What the start-up sequence runs before the game scene: migrations, then the ads.
    VARN::Varn::Core()->LoadComponents();
    EXPECT_TRUE(world.engine.Scenes().LoadScene("Map"));
    world.Step(2);
  }
  ~MapShopTest() override {
    // The engine was given a pointer to ui, which is destroyed before world, so it has to be taken
    // out first.
    world.engine.RemoveSystem(&ui);
    FENK::Databases::Reset();
  }
  engine::Node* Live(const std::string& name) {
    engine::Node* windows = world.engine.FindNodeWithTag("WindowsManager");
    if (windows == nullptr) return nullptr;
    engine::Node* node = windows->FindInSubtree(name);
    // The conditional applies to the whole chain of checks: the node is returned only if it
    // exists, is not destroyed and is active along with its parents.
    return node != nullptr && !node->IsDestroyed() && node->IsActiveInHierarchy() ? node : nullptr;
  }
  engine::Button* HudButton(const std::string& path) {
    engine::Node* node = world.engine.ActiveScene().Root()->Find("Interface/" + path);
    // Null stands for a wrong path as well as for a node without a Button, so callers assert on
    // the result before pressing.
    return node != nullptr ? node->GetComponent<engine::Button>() : nullptr;
  }
  TestWorld world;
  engine::UiSystem ui;
};

TEST_F(MapShopTest, TheHudsShopButtonOpensTheShopWhereACoinLotIsBought) {
  ASSERT_NE(Game::Purchase, nullptr) << "the map holds the purchase controller";
  engine::Button* shop = HudButton("TopPanel/Safe/Side/Shop/Slide/Button");
  ASSERT_NE(shop, nullptr);
  shop->Press();
  world.StepSeconds(1.0);
  engine::Node* node = Live(FENK::ShopWindow::NAME);
  ASSERT_NE(node, nullptr);
  auto* window = node->GetComponent<FENK::ShopWindow>();
  FENK::ShopCard* crate = window->Card("coins_crate");
  ASSERT_NE(crate, nullptr);
  // Both balances are read before the press, as the checks below compare against them.
  const int32_t gems = Game::Player->Model().HardCurrency();
  const int32_t coins = Game::Player->Model().Coins();
  // The price comes from the card's own label, so the test follows the content when prices change.
  // stoi reads the leading digits and throws if there are none, so the label has to begin with the
  // number.
  const int32_t price = std::stoi(crate->priceText->text);
  ASSERT_GE(gems, price) << "a new player can afford the smallest coin lot";
  crate->priceButton->Press();
  world.Step();
  EXPECT_EQ(Game::Player->Model().HardCurrency(), gems - price);
  // The gems must fall by exactly the price, but the coins only have to rise, so the size of the
  // lot can change without breaking the test.
  EXPECT_GT(Game::Player->Model().Coins(), coins);
  VARN::Varn::Service()->BackButtonService->Escape();
  world.StepSeconds(1.0);
  EXPECT_EQ(Live(FENK::ShopWindow::NAME), nullptr);
}

}  // namespace

namespace {

// A rewarded video played from the HUD's offer on the debug ad screen: leaving early earns
// nothing; watching it through and claiming doubles the income, and the HUD shows the time.
TEST_F(MapShopTest, TheHudsVideoOfferDoublesTheIncomeOnlyAfterTheVideosReward) {
  engine::Button* offer = HudButton("TopPanel/Safe/Side/DoubleIncome/Slide/Button");
  ASSERT_NE(offer, nullptr);
  world.StepSeconds(0.5);
  ASSERT_TRUE(offer->GetNode()->IsActiveInHierarchy()) << "a video can be had on the desktop";
  VARN::DebugAds* screen = VARN::AdvertiseController::Instance().DebugScreen();
  ASSERT_NE(screen, nullptr);

  offer->Press();
  world.StepSeconds(1.0);
  ASSERT_TRUE(screen->IsShown());
  // Sent one second after the offer was pressed, while the ad screen is still up.
  VARN::Varn::Service()->BackButtonService->Escape();
  world.StepSeconds(0.5);
  EXPECT_FALSE(screen->IsShown()) << "the back key leaves the ad, not the game";
  EXPECT_FALSE(FENK::IncomeBoost::IsActive()) << "left before the reward";

  offer->Press();
  // The length is read from the screen itself, with half a second on top, so that the video is
  // over before the reward button is pressed.
  world.StepSeconds(screen->videoSeconds + 0.5);
  screen->rewardButton->Press();
  EXPECT_FALSE(FENK::IncomeBoost::IsActive()) << "granted when the video is over, not before";
  // The boost is granted only on the way out: it is still inactive after the reward button and
  // active once the screen has been left and time has passed.
  screen->exitButton->Press();
  world.StepSeconds(1.0);
  EXPECT_TRUE(FENK::IncomeBoost::IsActive());
  EXPECT_EQ(FENK::IncomeBoost::Multiplier(), 2);
  engine::Node* timer = world.engine.ActiveScene().Root()->Find(
      "Interface/TopPanel/Safe/Side/DoubleIncome/Slide/Button/Timer");
  ASSERT_NE(timer, nullptr);
  EXPECT_TRUE(timer->IsActiveInHierarchy());
  // The first five characters hold the hours and minutes. The seconds depend on when the boost
  // began, so 3:59:59 and 3:59:58 both pass.
  EXPECT_EQ(timer->GetComponent<engine::Text>()->text.substr(0, 5), "3:59:");
}

}  // namespace
