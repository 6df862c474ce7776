// The hub's heads-up display as the map scene instantiates it, over a small economy.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/assets/Template.h"
#include "engine/platform/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "game/EconomyFixture.h"
#include "game/hub/CameraFixture.h"
#include "game/hub/hud/BottomPanelBehaviour.h"
#include "game/hub/hud/CounterDigits.h"
#include "game/hub/hud/CurrencyButtonSwitcher.h"
#include "game/hub/hud/IncomeNotification.h"
#include "game/hub/hud/PurchaseNodeButton.h"
#include "game/hub/hud/TopPanelBehaviour.h"

namespace {
using economy_test::Hub;

// Puts the Interface template under the root of a test scene, together with an economy on the same
// world. Tests change balances through hub, let time pass with Seconds() or view.Frames(), and
// read the result from the nodes by their path under hud.
class HudView {
 public:
  explicit HudView(CameraSettings settings = {.dragSurface = false})
      : view(settings), hub(view.world) {
    std::string error;
    hud = engine::Template::Instantiate("Templates/Hub/Interface", view.Scene().Root(), &error);
    EXPECT_NE(hud, nullptr) << error;
    // Lets the new interface run and lay itself out before a test reads its texts or rectangles.
    view.Frames(2);
  }

  engine::Node* Find(const std::string& path) const { return hud->Find(path); }
  // The path must exist, since the node is used unchecked. A node without a Text component gives a
  // marker string instead, which shows up in the failure message of the comparison.
  std::string Text(const std::string& path) const {
    auto* text = Find(path)->GetComponent<engine::Text>();
    return text ? text->text : "<no text>";
  }
  std::string Soft() const { return Text("TopPanel/Safe/Bar/Row/Soft/Slide/Amount"); }
  // Adding 0.5 rounds to the nearest whole frame at 60 a second, so a product just under a whole
  // number loses no frame: 0.15 s gives 9 frames and 0.1 s gives 6.
  void Seconds(float seconds) { view.Frames(static_cast<int>(seconds * 60 + 0.5f)); }
  // The screen centre of a laid-out element.
  glm::vec2 Centre(const std::string& path) const {
    auto* rect = Find(path)->GetComponent<engine::RectTransform>();
    engine::Rect r = rect->ScreenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }

  // Members are built in the order they are declared: hub needs view.world, and content comes
  // before hub so that the test content is in place when the economy starts. Keep this order.
  CameraFixture view;
  economy_test::TestContent content;
  Hub hub;
  engine::Node* hud = nullptr;
};

TEST(Hud, CountersShowTheBalancesAndCountUpToARiseButShowASpendAtOnce) {
  HudView h;
  // The test content starts with 100 soft, 5 hard, 50 coins and no tokens.
  EXPECT_EQ(h.Soft(), "100");
  EXPECT_EQ(h.Text("TopPanel/Safe/Bar/Row/Hard/Slide/Amount"), "5");
  EXPECT_EQ(h.Text("TopPanel/Safe/Bar/Row/Coins/Slide/Amount"), "50");
  EXPECT_EQ(h.Text("TopPanel/Safe/Bar/Row/Tokens/Slide/Amount"), "0");

  // 100 and 900 make 1000, shown as "1K". After 9 frames the label must show neither end of the
  // count, and 36 frames later it must have arrived.
  h.hub.GiveMoney(900);
  h.Seconds(0.15f);
  std::string midway = h.Soft();
  EXPECT_NE(midway, "100");
  EXPECT_NE(midway, "1K") << "the counter jumped instead of counting";
  h.Seconds(0.6f);
  EXPECT_EQ(h.Soft(), "1K");

  // A rise, then a spend in the middle of its count: the spend shows at once and the count
  // does not carry on to the amount that is gone.
  h.hub.GiveMoney(9000);
  h.Seconds(0.1f);
  // The balance has gone from 1000 to 10000, and the spend takes it to 500 while the label is
  // still on its way up.
  ASSERT_TRUE(h.hub.player->ChangeItemCount(VARN::GameItem::SoftCurrency, Hub::Money(-9500)));
  h.view.Frame();
  EXPECT_EQ(h.Soft(), "500");
  h.Seconds(1);
  EXPECT_EQ(h.Soft(), "500");

  // 50 and 1200 make 1250 coins, which the short form writes with a decimal comma.
  ASSERT_TRUE(h.hub.player->ChangeItemCount(VARN::GameItem::Coin, int32_t{1200}));
  h.Seconds(1);
  EXPECT_EQ(h.Text("TopPanel/Safe/Bar/Row/Coins/Slide/Amount"), "1,25K");
}

TEST(Hud, APriceButtonTurnsActiveExactlyWhenTheBalanceCoversIt) {
  HudView h;
  engine::Node* node = h.view.Scene().CreateNode("Price");
  auto* back = node->AddComponent<engine::Image>();
  auto* button = node->AddComponent<engine::Button>();
  auto* switcher = node->AddComponent<FENK::CurrencyButtonSwitcher>();
  // The switcher is wired by hand here because the node is built from bare components and not from
  // a template.
  switcher->_button = button;
  switcher->_buttonBack = back;
  switcher->_activeButtonBack = "Sprites/UI/Button";
  switcher->_inactiveButtonBack = "Sprites/UI/ButtonInactive";
  // 1000 against a balance of 999 (fixed point, accuracy 2).
  h.hub.GiveMoney(899);
  switcher->Initialize(Hub::Money(1000).ToString());
  EXPECT_EQ(back->sprite, "Sprites/UI/ButtonInactive");
  EXPECT_FALSE(button->interactable);
  // The balance now equals the price, which is enough to buy. Initialize() is not called again, so
  // the button has to follow the change of balance by itself.
  h.hub.GiveMoney(1);
  EXPECT_EQ(back->sprite, "Sprites/UI/Button");
  EXPECT_TRUE(button->interactable);
  ASSERT_TRUE(h.hub.player->ChangeItemCount(VARN::GameItem::SoftCurrency, Hub::Money(-1)));
  EXPECT_FALSE(button->interactable) << "spending below the price must grey it out again";

  // A manager's level-up also needs the cards: money alone leaves it inactive.
  engine::Node* managerNode = h.view.Scene().CreateNode("ManagerPrice");
  auto* managerButton = managerNode->AddComponent<engine::Button>();
  auto* managerSwitcher = managerNode->AddComponent<FENK::CurrencyButtonSwitcher>();
  managerSwitcher->_button = managerButton;
  managerSwitcher->_currencyType = VARN::GameItem::Coin;
  // The second argument names the manager whose cards are needed. The 50 coins cover the price of
  // 10, so only the cards can be what holds the button back.
  managerSwitcher->Initialize("10", "well_manager");
  EXPECT_FALSE(managerButton->interactable) << "no cards yet, even with 50 coins";

  // Prices of the whole-number currencies compare as counts; a price that is not a number
  // never reads as affordable.
  managerSwitcher->Initialize("10", "");
  EXPECT_TRUE(managerButton->interactable);
  // The button was active just before, so this also shows that a new price that cannot be read
  // takes the active state away.
  managerSwitcher->Initialize("ten", "");
  EXPECT_FALSE(managerButton->interactable);
}

TEST(Hud, BlockHidesThePanelsAndUnblockMidwayLeavesThemUsable) {
  HudView h;
  auto* top = h.Find("TopPanel")->GetComponent<FENK::Hub::TopPanelBehaviour>();
  auto* bottom = h.Find("BottomPanel")->GetComponent<FENK::Hub::BottomPanelBehaviour>();
  auto* topGroup = h.Find("TopPanel")->GetComponent<engine::CanvasGroup>();
  auto* soft = h.Find("TopPanel/Safe/Bar/Row/Soft");
  auto* transport = h.Find("BottomPanel/Safe/Bar/Transport");
  // Taken before the panels are blocked, because hiding slides the buttons away. Both the tap that
  // must be ignored and the later one that must work go to this same point.
  glm::vec2 button = h.Centre("BottomPanel/Safe/Bar/Transport/Slide/Button");

  top->Block();
  bottom->Block();
  // Read without a frame in between: blocking takes effect within the call, before the hide has
  // had any time to play.
  EXPECT_TRUE(top->Blocked);
  EXPECT_FALSE(topGroup->interactable);
  h.Seconds(0.5f);
  EXPECT_FALSE(soft->GetComponent<engine::CanvasGroup>()->interactable);
  EXPECT_NEAR(soft->GetComponent<engine::CanvasGroup>()->alpha, 0, 1e-3f);
  EXPECT_GT(h.Find("TopPanel/Safe/Bar/Row/Soft/Slide")
                ->GetComponent<engine::RectTransform>()
                ->anchoredPosition.y,
            200)
      << "the counter slid up out of the screen";
  // Drops earlier messages, so that the check below sees only what this tap causes.
  h.view.log.clear();
  h.view.Tap(button);
  EXPECT_FALSE(h.view.Logged("TransportWindow")) << "a blocked panel took a tap";

  // Unblocked while the next hide is still playing: the hide's end must not leave it inert.
  top->Unblock();
  bottom->Unblock();
  bottom->Block();
  // Six frames are a tenth of a second, which leaves the hide still playing when the panel is
  // unblocked.
  h.view.Frames(6);
  bottom->Unblock();
  h.Seconds(0.6f);
  EXPECT_TRUE(transport->GetComponent<engine::CanvasGroup>()->interactable);
  EXPECT_NEAR(transport->GetComponent<engine::CanvasGroup>()->alpha, 1, 1e-3f);
  EXPECT_TRUE(soft->GetComponent<engine::CanvasGroup>()->interactable);
  h.view.Tap(button);
  // The window cannot be shown in this test, so the logged refusal is the proof that the tap
  // reached the button and its command ran.
  EXPECT_TRUE(h.view.Logged("Cannot show TransportWindow"));
  h.view.Tap(h.Centre("BottomPanel/Safe/Bar/Objects/Slide/Button"));
  EXPECT_TRUE(h.view.Logged("Cannot show ObjectsIncomeWindow"));
}

// The design width is 1080 units. At 720 by 960 the bar is scaled by 0.75 and widened to 1080 /
// 0.75 = 1440, so 1440 * 0.75 still covers 1080 units. The other two screens are at least as tall
// for their width as 9:16 and keep scale 1.
TEST(Hud, PanelsOfAShortScreenShrinkAndWidenButATallOneKeepsThem) {
  struct Case {
    glm::ivec2 screen;
    float scale, width;
  };
  for (const Case& c :
       {Case{{720, 960}, 0.75f, 1440}, Case{{540, 960}, 1, 1080}, Case{{540, 1170}, 1, 1080}}) {
    // The screen size is given when the view is built, so each case gets an interface of its own.
    HudView h({.screen = c.screen, .dragSurface = false});
    for (const char* panel : {"TopPanel/Safe/Bar", "BottomPanel/Safe/Bar"}) {
      engine::Node* node = h.Find(panel);
      EXPECT_NEAR(node->localScale.x, c.scale, 1e-4f) << panel << " " << c.screen.x;
      EXPECT_NEAR(node->GetComponent<engine::RectTransform>()->sizeDelta.x, c.width, 1e-2f)
          << panel << " " << c.screen.x;
    }
    // The panels still span the screen from edge to edge.
    engine::Rect bar =
        h.Find("TopPanel/Safe/Bar")->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_NEAR(bar.w, static_cast<float>(c.screen.x), 1.0f);
    engine::Rect tokens =
        h.Find("TopPanel/Safe/Bar/Row/Tokens")->GetComponent<engine::RectTransform>()->ScreenRect();
    // The last counter has to end in the final twentieth of the width: past 684 but not beyond 720
    // on the wide screen, past 513 but not beyond 540 on the others.
    EXPECT_GT(tokens.x + tokens.w, 0.95f * c.screen.x) << "the counters left a gap on the right";
    EXPECT_LE(tokens.x + tokens.w, static_cast<float>(c.screen.x));
  }
}

// A notch (and a home indicator) on the screen: the counters and the right column come down
// below it, the bottom buttons up above the indicator, by the insets and no more.
TEST(Hud, PanelsKeepClearOfTheNotchAndTheHomeIndicator) {
  // Screen heights in pixels, counted downwards from the top: the upper edges of the counters and
  // of the right column, and the lower edge of the bottom buttons.
  struct Edges {
    float barTop, sideTop, bottomButtonsEnd;
  };
  // The insets are set before the view is built, so its layout starts out with them. They are set
  // through a static call and would outlast this view, so they are cleared again before the lambda
  // returns.
  auto edges = [](engine::Application::SafeInsets insets) {
    engine::Application::SetSimulatedSafeInsets(insets);
    HudView h;
    auto rect = [&](const char* path) {
      return h.Find(path)->GetComponent<engine::RectTransform>()->ScreenRect();
    };
    engine::Rect trucks = rect("BottomPanel/Safe/Bar/Transport/Slide/Button");
    Edges e{rect("TopPanel/Safe/Bar/Row/Soft").y, rect("TopPanel/Safe/Side/Shop/Slide/Button").y,
            trucks.y + trucks.h};
    engine::Application::SetSimulatedSafeInsets({});
    return e;
  };
  const Edges plain = edges({});
  const Edges notched = edges({.top = 88, .bottom = 68});
  EXPECT_GT(plain.barTop, 0);
  EXPECT_NEAR(notched.barTop, plain.barTop + 88, 1.0f);
  EXPECT_NEAR(notched.sideTop, plain.sideTop + 88, 1.0f);
  EXPECT_NEAR(notched.bottomButtonsEnd, plain.bottomButtonsEnd - 68, 1.0f);
  // On the screen 960 high this keeps the buttons' lower edge at 892 or above, clear of the
  // indicator's 68 pixels.
  EXPECT_LE(notched.bottomButtonsEnd, 960 - 68);
}

TEST(Hud, ThePurchaseButtonShowsItsPriceOverItsPlotAndBuysOnceATap) {
  HudView h;
  engine::Node* plot = h.view.Scene().CreateNode("Plot");
  plot->localPosition = {2, 0, 3};
  std::string error;
  engine::Node* node = engine::Template::Instantiate("Templates/Hub/PurchaseButton", plot, &error);
  ASSERT_NE(node, nullptr) << error;
  auto* purchase = node->GetComponent<FENK::Hub::UI::PurchaseNodeButton>();
  int bought = 0;
  purchase->OnPurchaseCommand.Add(engine::Delegate<>::Make(&bought, &bought, [&] { ++bought; }));
  h.view.Frame();
  EXPECT_FALSE(node->Find("Anchor/Core")->IsActiveSelf()) << "hidden until allowed";

  purchase->EnablePurchase(Hub::Money(40));
  purchase->EnablePurchase(Hub::Money(99999));  // ignored while allowed
  h.view.Frames(30);
  // The second EnablePurchase() came while the first was in force, so the label must still show 40
  // and not 99999.
  EXPECT_EQ(node->Find("Anchor/Core/Button/Price")->GetComponent<engine::Text>()->text, "40");
  // The button stands just over the plot on screen.
  glm::vec2 plotOnScreen = h.view.ScreenOf(plot->WorldPosition());
  engine::Rect core =
      node->Find("Anchor/Core")->GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_NEAR(core.x + core.w / 2, plotOnScreen.x, 1.0f);
  // Screen y grows downwards, so a smaller value is higher up. Together the two checks put the
  // button's lower edge above the plot's point by less than 60 pixels.
  EXPECT_LT(core.y + core.h, plotOnScreen.y);
  EXPECT_GT(core.y + core.h, plotOnScreen.y - 60);

  // One point serves all the taps, which works because neither the plot nor the map moves until
  // the last part of the test.
  glm::vec2 onButton(core.x + core.w / 2, core.y + core.h * 0.4f);
  h.view.Tap(onButton);
  EXPECT_EQ(bought, 1);
  // Disabled and allowed again: one listener, a new price, still one purchase per tap.
  purchase->DisablePurchase();
  h.view.Frame();
  h.view.Tap(onButton);
  EXPECT_EQ(bought, 1) << "a hidden button bought";
  purchase->EnablePurchase(Hub::Money(250));
  h.view.Frames(30);
  EXPECT_EQ(node->Find("Anchor/Core/Button/Price")->GetComponent<engine::Text>()->text, "250");
  // The starting 100 cannot cover the new price of 250, so money is added before the tap.
  h.hub.GiveMoney(200);
  h.view.Tap(onButton);
  // The listener was added once and outlives the disabling. Had allowing the purchase again hooked
  // the button up a second time, this tap would count twice and give 3.
  EXPECT_EQ(bought, 2);

  // When the map moves the button goes with its plot.
  h.view.controller->SetMapPosition({0, 0, 0});
  // A frame after each move lets the button catch up with the camera before positions are
  // compared. Going to the origin first makes sure that the second position is a real move.
  h.view.Frame();
  h.view.controller->SetMapPosition({3, 0, 1});
  h.view.Frame();
  glm::vec2 moved = h.view.ScreenOf(plot->WorldPosition());
  core = node->Find("Anchor/Core")->GetComponent<engine::RectTransform>()->ScreenRect();
  EXPECT_NEAR(core.x + core.w / 2, moved.x, 1.0f);
}

TEST(Hud, AnIncomeLabelRisesOverItsBuildingAndGoesWhenItsAnimationEnds) {
  HudView h;
  engine::Node* building = h.view.Scene().CreateNode("Well");
  building->localPosition = {1, 0, 2};
  std::string error;
  engine::Node* node =
      engine::Template::Instantiate("Templates/Hub/IncomeNotification", building, &error);
  ASSERT_NE(node, nullptr) << error;
  auto* notification = node->GetComponent<FENK::Hub::UI::IncomeNotification>();
  notification->Initialize("1,05K");
  // The reference turns false once the node is destroyed, so the test can ask about it later
  // without touching a dead pointer.
  engine::Ref<engine::Node> ref = node;
  EXPECT_EQ(node->Find("Anchor/Label/Text")->GetComponent<engine::Text>()->text, "+1,05K");
  // The building stands at height 0, so the label's world height is the notification height alone.
  EXPECT_NEAR(node->WorldPosition().y, notification->notificationHeight, 1e-4f);
  // The label must still be there after 60 frames and be gone after 90, which places the end of
  // its animation between 1 and 1.5 seconds.
  h.Seconds(1.0f);
  EXPECT_TRUE(ref) << "gone before its animation ended";
  h.Seconds(0.5f);
  EXPECT_FALSE(ref) << "still there after its animation ended";
}

TEST(Hud, TheDigitCounterCountsInEvenStepsAndRunsEachCompletionOnce) {
  HudView h;
  engine::Node* node = h.view.Scene().CreateNode("Digits");
  auto* text = node->AddComponent<engine::Text>();
  auto* counter = node->AddComponent<CustomComponents::CounterDigits>();
  counter->textComponent = text;
  int done = 0;
  counter->Execute(0, 100, [&] { ++done; });
  std::vector<std::string> shown;
  // The limit of 60 frames ends the loop even if the count never does.
  for (int i = 0; i < 60 && counter->IsCounting(); ++i) {
    h.view.Frame();
    shown.push_back(text->text);
  }
  // Guards the reads below, which go up to index 49. With two a step, shown[i] is 2 * (i + 1), so
  // the fiftieth entry is 100.
  ASSERT_GE(shown.size(), 50u);
  EXPECT_EQ(shown[0], "2");
  EXPECT_EQ(shown[1], "4");
  EXPECT_EQ(shown[49], "100") << "two a step, one step a frame";
  EXPECT_EQ(text->text, "100");
  EXPECT_EQ(done, 1);

  // A new count while one runs: the earlier completion runs at once, the new one at its end.
  int second = 0;
  counter->Execute(0, 20000, [&] { ++second; });
  h.view.Frames(5);
  counter->Execute(100, 200, [&] { ++second; });
  // Checked before another frame runs: the second Execute() itself has to complete the count it
  // replaces. Both completions add to the same counter, so 2 at the end means that each ran once.
  EXPECT_EQ(second, 1);
  h.Seconds(2);
  EXPECT_EQ(second, 2);
  EXPECT_FALSE(counter->IsCounting());
}

}  // namespace
