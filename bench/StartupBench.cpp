// A start of the game as a returning player makes it, headless on the software renderer at
// 540x960: the loader scene with its logo, the transit screen and the hub "Map" behind it,
// every frame drawn. The loader's fades and waits are frames of game time, which a headless
// run steps as fast as it can, so this measures what the machine spends, not the animations.
#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/log/Log.h"
#include "engine/platform/EngineComponents.h"
#include "engine/render/Color.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/time/WallClock.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/root/StaticVariables.h"
#include "framework/core/root/Varn.h"
#include "framework/core/save/SaveDB.h"
#include "framework/core/scenes/SceneLoaderManager.h"
#include "game/GameComponents.h"
#include "game/economy/database/Databases.h"

namespace {

constexpr int64_t START_TICKS = 638'700'000'000'000'000;

// Draws each frame where the game does: inside the engine's frame, before a scene change at
// its end replaces what was on screen.
struct Drawing : engine::EngineSystem {
  explicit Drawing(engine::OffscreenRenderContext& context) : context(context) {}
  void Render(engine::Engine&, const engine::FrameTime&) override {
    context.DrawFrame(engine::Color::Black());
    context.Flush();
  }
  engine::OffscreenRenderContext& context;
};

struct StartedGame {
  explicit StartedGame(std::map<std::string, std::string> save)
      : context(540, 960), store(std::move(save)) {
    engine::Log::SetEchoToStderr(false);
    engine::WallClock::SetCurrent(&clock);
    VARN::SaveDB::SetStore(&store);
    engine.AddSystem(&animation);
    engine.AddSystem(&ui);
    engine.AddSystem(&drawing);
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    VARN::Varn::BuildUp();
    engine.Scenes().LoadSceneAsync(VARN::StaticVariables::Loader);
  }
  ~StartedGame() {
    engine.ActiveScene().Root()->SetActive(false);
    VARN::Varn::Shutdown();
    engine.RemoveSystem(&drawing);
    engine.RemoveSystem(&ui);
    engine.RemoveSystem(&animation);
    VARN::SaveDB::SetStore(nullptr);
    engine::WallClock::SetCurrent(nullptr);
  }
  void Frame() {
    engine.Frame(1.0f / 60);
    clock.AdvanceSeconds(1.0 / 60);
  }
  bool InHub() { return engine.ActiveScene().Name() == "Map"; }
  static bool TransitGone() {
    auto* scenes = dynamic_cast<VARN::SceneLoaderManager*>(VARN::SceneLoaderManager::Instance);
    return scenes != nullptr && scenes->TransitScreen() == nullptr;
  }

  engine::OffscreenRenderContext context;
  engine::ManualWallClock clock{START_TICKS};
  engine::MemoryPreferencesStore store;
  engine::Engine engine;
  engine::AnimationSystem animation;
  engine::UiSystem ui;
  Drawing drawing{context};
};

// From nothing (assets unread, art not drawn) to the first drawn frame with the hub loaded;
// "visible_ms" goes on until the transit screen has gone and the player sees the hub.
void ColdStartThroughLoaderToHub(benchmark::State& state) {
  const std::map<std::string, std::string> save = {
      {"gdpr", R"({"Applied":true,"FirstLaunched":false})"}};
  double visible = 0, frames = 0;
  for (auto _ : state) {
    using Clock = std::chrono::steady_clock;
    const auto begin = Clock::now();
    engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
    FENK::Databases::Reset();
    StartedGame game(save);
    int frame = 0;
    for (; frame < 60 * 30 && !game.InHub(); ++frame) game.Frame();
    game.Frame();
    const auto inHub = Clock::now();
    if (!game.InHub()) {
      state.SkipWithError("the loader did not open the hub");
      break;
    }
    for (int more = 0; more < 60 * 10 && !StartedGame::TransitGone(); ++more) game.Frame();
    state.SetIterationTime(std::chrono::duration<double>(inHub - begin).count());
    frames += frame + 1;
    visible += std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
  }
  if (state.iterations() > 0) {
    state.counters["frames_to_hub"] = frames / static_cast<double>(state.iterations());
    state.counters["visible_ms"] = visible / static_cast<double>(state.iterations());
  }
}

}  // namespace

BENCHMARK(ColdStartThroughLoaderToHub)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
