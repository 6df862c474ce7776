// A new game on the shipped "Map" scene, played headless by tapping only where the tutorial
// view points (the zone's place is read from the view), through the first tutorials; and the
// game started again in the middle of them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/windows/ContainerWindows.h"
#include "framework/windows/IWindowsManager.h"
#include "framework/windows/WindowsComponents.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/transport/TransportController.h"
#include "game/hub/HubFixture.h"
#include "game/tutorial/BaseTutorial.h"
#include "game/tutorial/TutorialModel.h"
#include "game/tutorial/lessons/HubTargets.h"
#include "game/tutorial/ui/TutorialView.h"
#include "support/TestWorld.h"

namespace {

using FENK::Tutorial::UI::TutorialView;

class TutorialPlayThrough : public ::testing::Test {
 protected:
  TutorialPlayThrough() { Start({}); }
  ~TutorialPlayThrough() override { Stop(); }

  void Start(std::map<std::string, std::string> committed) {
    FENK::Databases::Reset();
    hub_test::RegisterComponents();
    VARN::RegisterWindowsComponents();
    world = std::make_unique<TestWorld>(std::move(committed), TestWorld::START_TICKS);
    world->engine.AddSystem(&ui);
    ui.SetScreenSize(glm::ivec2(540, 960));
    EXPECT_TRUE(world->engine.Scenes().LoadScene("Map"));
    Frames(2);
  }
  void Stop() {
    if (world == nullptr) return;
    world->engine.RemoveSystem(&ui);
    world.reset();
    engine::Input::Reset();
    FENK::Databases::Reset();
  }
  // The game closed (its records saved as on leaving) and opened again.
  void Restart() {
    VARN::Varn::Core()->Save(true, false);
    auto committed = world->store.CommittedSnapshot();
    Stop();
    Start(std::move(committed));
  }

  template <class F>
  void Frame(F&& input) {
    engine::Input::BeginFrame();
    input();
    world->engine.Frame(1.0f / 60.0f);
    world->clock.AdvanceSeconds(1.0f / 60.0f);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame([] {});
  }
  void Tap(glm::vec2 at) {
    Frame([&] {
      engine::Input::SetPointerPosition(at);
      engine::Input::SetMouseButton(0, true);
    });
    Frame([&] {
      engine::Input::SetPointerPosition(at);
      engine::Input::SetMouseButton(0, false);
    });
  }

  TutorialView* View() const {
    return world->engine.ActiveScene().FindComponent<TutorialView>(true);
  }
  FENK::TutorialModel& Model() const { return *static_cast<FENK::TutorialModel*>(Game::Tutorial); }
  // "FirstBuilding.1" while that step is on screen and waits for the player; "" otherwise.
  std::string Shown() const {
    FENK::BaseTutorial* t = Model().GetStartedTutorial();
    if (t == nullptr || View()->ShownStep() == nullptr) return "";
    return t->Id + "." + std::to_string(t->StepIndex);
  }
  // Plays up to `seconds`, tapping the middle of the view's zone whenever it offers one; each
  // step seen on screen is noted once. Stops early once `done` holds.
  template <class Done>
  void Play(double seconds, Done done) {
    for (int frame = 0; frame < seconds * 60 && !done(); ++frame) {
      std::string shown = Shown();
      if (!shown.empty() && (seen.empty() || seen.back() != shown)) seen.push_back(shown);
      engine::Button* zone = View()->ActiveZone();
      if (zone == nullptr) {
        Frames(1);
        continue;
      }
      engine::Rect r = zone->GetNode()->GetComponent<engine::RectTransform>()->ScreenRect();
      glm::vec2 at = r.Center();
      Tap(at);
      taps.push_back(at);
      Frames(20);  // the step fades out before the next one shows
    }
  }
  // The game's windows this map can open; the lessons about the others end unseen.
  static bool HasGameWindows() {
    const VARN::ContainerWindows* container = VARN::ContainerWindows::LoadFor("Map");
    return container != nullptr && container->GetWindow("UpgradeObjectWindow") != nullptr &&
           container->GetWindow("TransportWindow") != nullptr;
  }
  bool Completed(const std::string& id) const { return Model().IsTutorialCompleted(id); }
  int32_t Level(const std::string& id) const {
    return Game::IncomeObjects->Model().GetStateLight(id).Level;
  }

  std::unique_ptr<TestWorld> world;
  engine::UiSystem ui;
  std::vector<std::string> seen;
  std::vector<glm::vec2> taps;
};

TEST_F(TutorialPlayThrough, ANewPlayerIsLedFromTheEmptyLotToTheFirstPaidBarrel) {
  ASSERT_NE(Game::Tutorial, nullptr);
  Frames(30);
  EXPECT_EQ(Shown(), "") << "nothing covers the map while the hub opens";

  Play(30, [&] { return Completed("FirstBuilding"); });
  EXPECT_TRUE(Completed("FirstBuilding"));
  EXPECT_EQ(seen,
            (std::vector<std::string>{"FirstBuilding.0", "FirstBuilding.1", "FirstBuilding.2"}));
  EXPECT_EQ(Level("oil_well"), 1) << "the tap on the pointed zone built the well";
  ASSERT_EQ(taps.size(), 2u) << "one tap to build, one to continue";
  // The build tap landed on the build button the player sees over the lot.
  EXPECT_LT(taps[0].y, 480) << "the well's lot is in the upper half of the opening view";

  // The next one follows: the well's window, or (on a map without it) the pump jack.
  Frames(60);
  const std::string next = HasGameWindows() ? "FirstUpgrade.0" : "SecondBuilding.1";
  Play(60, [&] { return !Shown().empty(); });
  EXPECT_EQ(Shown(), next);

  Restart();
  Play(60, [&] { return !Shown().empty(); });
  EXPECT_TRUE(Completed("FirstBuilding")) << "completed in the committed store";
  EXPECT_EQ(Shown(), next) << "a completed tutorial never returns; the next one does";
}

TEST_F(TutorialPlayThrough, TheWholeIntroductionIsPlayedByTappingWhereItPoints) {
  // Waiting for money is the slow part of a first game; the hub runs faster, the taps do not.
  world->engine.SetTimeScale(8);
  Play(150, [&] { return Completed("FirstTransport"); });
  for (const char* id : {"FirstBuilding", "FirstUpgrade", "SecondBuilding", "FirstTransport"})
    EXPECT_TRUE(Completed(id)) << id << "; seen: " << ::testing::PrintToString(seen);
  EXPECT_EQ(Level("pump_jack"), 1);
  if (HasGameWindows()) {
    EXPECT_GE(Level("oil_well"), 2);
    EXPECT_TRUE(Game::Transport->Model().IsHire("tanker_truck"));
  }
  std::vector<std::string> steps = {"FirstBuilding.0", "FirstBuilding.1", "FirstBuilding.2",
                                    "SecondBuilding.1"};
  if (HasGameWindows())
    for (const char* step : {"FirstUpgrade.0", "FirstUpgrade.1", "FirstUpgrade.2",
                             "FirstTransport.0", "FirstTransport.1", "FirstTransport.2"})
      steps.push_back(step);
  for (const auto& step : steps)
    EXPECT_NE(std::find(seen.begin(), seen.end(), step), seen.end())
        << step << " was never on screen; seen: " << ::testing::PrintToString(seen);

  Restart();
  Frames(180);
  for (const char* id : {"FirstBuilding", "FirstUpgrade", "SecondBuilding", "FirstTransport"})
    EXPECT_TRUE(Completed(id)) << id << " is kept in the committed store";
  EXPECT_EQ(Shown(), "");
}

// Once the pump jack stands, the player's very next tap is theirs: on the trucks the next
// lesson points at, it opens their list (no closing word swallows it first).
TEST_F(TutorialPlayThrough, TheFirstTapAfterThePumpJackIsBuiltOpensTheTrucks) {
  if (!HasGameWindows()) GTEST_SKIP() << "the map cannot open the transport window yet";
  world->engine.SetTimeScale(8);
  Play(150, [&] { return Level("pump_jack") == 1; });
  ASSERT_EQ(Level("pump_jack"), 1) << ::testing::PrintToString(seen);
  world->engine.SetTimeScale(1);
  // The player looks up and taps as soon as the screen offers something to tap.
  for (int i = 0; i < 180 && View()->ActiveZone() == nullptr; ++i) Frames(1);
  ASSERT_NE(View()->ActiveZone(), nullptr);
  engine::Node* trucks = world->engine.ActiveScene().Root()->Find(
      "Interface/BottomPanel/Safe/Bar/Transport/Slide/Button");
  ASSERT_NE(trucks, nullptr);
  Tap(trucks->GetComponent<engine::RectTransform>()->ScreenRect().Center());
  Frames(40);
  EXPECT_EQ(VARN::Varn::Service()->Windows->NameShowedWindow(), "TransportWindow")
      << "on screen: " << Shown();
}

TEST_F(TutorialPlayThrough, LaterWordsComeOnceEachWhenTheirWindowFirstOpens) {
  if (!HasGameWindows()) GTEST_SKIP() << "the map cannot open the buildings' windows yet";
  world->engine.SetTimeScale(8);
  Play(150, [&] { return Completed("FirstTransport"); });
  ASSERT_TRUE(Completed("FirstTransport"));
  world->engine.SetTimeScale(1);
  using FENK::Tutorial::HubTarget;
  const HubTarget well{HubTarget::Kind::Building, "oil_well", ""};
  const HubTarget close{HubTarget::Kind::WindowElement, "UpgradeObjectWindow",
                        "Panel/Header/Close"};
  auto tapOn = [&](const HubTarget& target) {
    for (int i = 0; i < 180 && !target.Spot(); ++i) Frames(1);
    ASSERT_TRUE(target.Spot()) << target.Describe() << " is not on screen";
    Tap(target.Spot()->Center);
  };
  // The player opens the well's window on their own: a word on speed levels, once.
  Frames(60);
  tapOn(well);
  seen.clear();
  Play(5, [&] { return Completed("SpeedUpgrades"); });
  EXPECT_TRUE(Completed("SpeedUpgrades")) << ::testing::PrintToString(seen);
  EXPECT_EQ(seen, (std::vector<std::string>{"SpeedUpgrades.0"}));
  Frames(30);
  tapOn(close);
  Frames(90);
  tapOn(well);
  Frames(120);
  EXPECT_EQ(Shown(), "") << "said once, never again";

  // Away for three hours: after the welcome-back window, a word on income while away.
  const HubTarget collect{HubTarget::Kind::WindowElement, "WelcomeBackWindow", "Panel/Collect"};
  tapOn(close);
  Frames(90);
  world->FocusAway(3 * 3600.0);
  tapOn(collect);
  seen.clear();
  Play(5, [&] { return Completed("OfflineIncome"); });
  EXPECT_TRUE(Completed("OfflineIncome")) << ::testing::PrintToString(seen);
  EXPECT_EQ(seen, (std::vector<std::string>{"OfflineIncome.0"}));
}

TEST_F(TutorialPlayThrough, ARestartWithTheWellsWindowOpenPointsAtTheWellAgain) {
  if (!HasGameWindows()) GTEST_SKIP() << "the map cannot open the buildings' windows yet";
  Play(60, [&] { return Shown() == "FirstUpgrade.1"; });
  ASSERT_EQ(Shown(), "FirstUpgrade.1") << "the window is open, its button pointed at";
  Restart();
  seen.clear();
  Play(60, [&] { return Completed("FirstUpgrade"); });
  EXPECT_TRUE(Completed("FirstUpgrade")) << ::testing::PrintToString(seen);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.front(), "FirstUpgrade.0") << "the well is pointed at again, its window closed";
  EXPECT_EQ(Level("oil_well"), 2);
}

TEST_F(TutorialPlayThrough, ARestartRightAfterTheBuildResumesWatchingTheWell) {
  Play(20, [&] { return Level("oil_well") == 1; });
  ASSERT_EQ(Level("oil_well"), 1);
  Restart();
  seen.clear();
  Play(30, [&] { return Completed("FirstBuilding"); });
  EXPECT_TRUE(Completed("FirstBuilding"));
  EXPECT_EQ(seen, (std::vector<std::string>{"FirstBuilding.1", "FirstBuilding.2"}))
      << "not asked to build again what stands";
}

TEST_F(TutorialPlayThrough, SkippingTheIntroductionRecordsItAndItNeverReturns) {
  Play(10, [&] { return !Shown().empty(); });
  ASSERT_EQ(Shown(), "FirstBuilding.0");
  Frames(30);
  engine::Node* skip = View()->skipButton->GetNode();
  ASSERT_TRUE(skip->IsActiveInHierarchy()) << "the panel offers to skip";
  engine::Rect r = skip->GetComponent<engine::RectTransform>()->ScreenRect();
  Tap(r.Center());
  Frames(60);
  EXPECT_TRUE(Completed("FirstBuilding"));
  EXPECT_TRUE(Completed("SecondBuilding")) << "what would follow at once goes with it";
  EXPECT_EQ(Level("oil_well"), 0) << "skipping builds nothing";
  EXPECT_EQ(Shown(), "");
  // The very first tap on the map after the overlay went is the player's.
  const FENK::Tutorial::HubTarget build{FENK::Tutorial::HubTarget::Kind::PurchaseButton, "oil_well",
                                        ""};
  ASSERT_TRUE(build.Spot());
  Tap(build.Spot()->Center);
  Frames(2);
  EXPECT_EQ(Level("oil_well"), 1) << "the build button took the first tap";
  Restart();
  Frames(180);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(View()->ActiveZone(), nullptr);
}

}  // namespace
