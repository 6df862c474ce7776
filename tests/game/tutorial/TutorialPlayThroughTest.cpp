// A new game on the shipped "Map" scene, played headless by tapping only where the tutorial
// view points (the zone's place is read from the view), through the first tutorials; and the
// game started again in the middle of them.
#include <gtest/gtest.h>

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
#include "framework/windows/WindowsComponents.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/hub/HubFixture.h"
#include "game/tutorial/BaseTutorial.h"
#include "game/tutorial/TutorialModel.h"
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

  // The next tutorial waits unseen for the pump jack; the screen is free to play.
  Frames(60);
  ASSERT_NE(Model().GetStartedTutorial(), nullptr);
  EXPECT_EQ(Model().GetStartedTutorial()->Id, "SecondBuilding");
  EXPECT_EQ(View()->ShownStep(), nullptr);
  EXPECT_EQ(View()->ActiveZone(), nullptr);

  Restart();
  Frames(120);
  EXPECT_TRUE(Completed("FirstBuilding")) << "completed in the committed store";
  EXPECT_EQ(Shown(), "") << "a completed tutorial never returns";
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
  Restart();
  Frames(180);
  EXPECT_EQ(Shown(), "");
  EXPECT_EQ(View()->ActiveZone(), nullptr);
}

}  // namespace
