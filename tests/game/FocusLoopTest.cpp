// The desktop loop stops the game while it is away and pays the time away once, as offline time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/platform/AppLoop.h"
#include "engine/platform/Application.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/time/WallClock.h"
#include "framework/core/root/FrameworkComponents.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/save/SaveDB.h"
#include "framework/core/time/ITimeManager.h"

namespace {

namespace fs = std::filesystem;

// Starts a global and a game-time watch in the first frame of the scene.
class WatchStarter : public engine::Component {
 public:
  std::string TypeName() const override { return "WatchStarter"; }
  double startedAt = -1;

 protected:
  void Start() override {
    VARN::Varn::Core()->Time()->RegisterWatch("global", true, false);
    VARN::Varn::Core()->Time()->RegisterWatch("game", false, false);
    startedAt = engine::WallClock::SecondsBetween(0, engine::WallClock::Now());
  }
};

TEST(FocusLoop, WhileAwayTheGameStopsAndTheAwayTimeIsCountedOnce) {
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  engine::Application::ResetQuit();
  engine::Application::NotifyFocus(true);
  engine::MemoryPreferencesStore store;
  VARN::SaveDB::SetStore(&store);
  VARN::RegisterFrameworkComponents();
  WatchStarter* starter = nullptr;
  engine::SceneLoader::RegisterBuilder("FocusLoop", [&](engine::Scene& scene) {
    starter = scene.CreateNode("Watches")->AddComponent<WatchStarter>();
  });
  fs::path script = fs::temp_directory_path() / ("fuelhub-focus-" + std::to_string(::getpid()));
  std::ofstream(script) << R"({"at": 2.0, "do": "focus_lost"}
{"at": 5.0, "do": "tap", "pos": [10, 10]}
{"at": 7.0, "do": "focus_regained"}
)";
  engine::Engine engine;
  engine::AnimationSystem animation;
  engine.AddSystem(&animation);
  VARN::Varn::BuildUp();
  engine::LoopOptions options;
  options.headless = true;
  options.seconds = 4.0;  // of play
  options.scene = "FocusLoop";
  options.script = script.string();
  options.clockStart = 638'700'000'000'000'000;
  double globalWatch = -1, gameWatch = -1, wallSeconds = -1;
  options.requestExit = [&] {
    auto* timers = VARN::Varn::Core()->Time();
    globalWatch = static_cast<double>(timers->GetLastTimeWatch("global"));
    gameWatch = static_cast<double>(timers->GetLastTimeWatch("game"));
    wallSeconds = engine::WallClock::SecondsBetween(*options.clockStart, engine::WallClock::Now());
    VARN::Varn::ExitGame();
  };
  EXPECT_EQ(engine::RunLoop(engine, options), 0);
  ASSERT_NE(starter, nullptr);

  // Four seconds played, five away: the run ended nine seconds of wall time after it began.
  EXPECT_NEAR(engine.Time().time, 4.0, 0.05);
  EXPECT_NEAR(engine.Time().unscaledTime, 4.0, 0.05) << "no frame ran while away";
  EXPECT_NEAR(wallSeconds, 9.0, 0.1);
  // Timers tick every whole second of play; the away span reaches global ones exactly once.
  EXPECT_NEAR(globalWatch - gameWatch, 5.0, 0.05);
  EXPECT_NEAR(gameWatch, 3.0, 1.0);

  VARN::Varn::Shutdown();
  engine.RemoveSystem(&animation);
  VARN::SaveDB::SetStore(nullptr);
  engine::Application::ResetQuit();
  engine::Application::NotifyFocus(true);
  fs::remove(script);
}

}  // namespace
