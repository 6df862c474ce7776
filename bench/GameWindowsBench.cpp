// The buildings list over the hub map, at 540x960 on SDL's software renderer: the frame that
// opens it with every building listed (rows made, filled and drawn), and frames while it scrolls.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/EngineComponents.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/SceneLoader.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/time/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/save/SaveDB.h"
#include "framework/windows/BaseWindow.h"
#include "framework/windows/WindowsManager.h"
#include "framework/windows/components/CustomScrollRect.h"
#include "game/Game.h"
#include "game/GameComponents.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "tests/support/HalfBuiltHubSave.h"

namespace {

constexpr int64_t START_TICKS = 638'700'000'000'000'000;

// The hub of `HalfBuiltHubSave`: half built, the next building for sale, the rest locked, so the
// list shows every kind of row. A player that far has been paid the milestones passed and has
// met every tutorial; otherwise a reward
// window would wait under the list and the list's one-time tutorial come up over each opening
// (the benchmark never answers it) and be measured as the list.
class ListWorld {
 public:
  ListWorld() : store(HalfBuiltHubSave(START_TICKS)), context(540, 960) {
    engine::Log::SetEchoToStderr(false);
    engine::WallClock::SetCurrent(&clock);
    VARN::SaveDB::SetStore(&store);
    engine::RegisterEngineComponents();
    RegisterGameComponents();
    engine.AddSystem(&animation);
    engine.AddSystem(&ui);
    VARN::Varn::BuildUp();
    engine.Frame(1.0f / 60);
    engine.Scenes().LoadScene("Map");
    for (int i = 0; i < 90; ++i) Frame();
    manager = dynamic_cast<VARN::WindowsManager*>(VARN::Varn::Service()->Windows);
  }
  ~ListWorld() {
    engine.ActiveScene().Root()->SetActive(false);
    VARN::Varn::Shutdown();
    engine.RemoveSystem(&ui);
    engine.RemoveSystem(&animation);
    VARN::SaveDB::SetStore(nullptr);
    engine::WallClock::SetCurrent(nullptr);
  }
  void Frame() {
    engine.Frame(1.0f / 60);
    clock.AdvanceSeconds(1.0 / 60);
    context.DrawFrame(engine::Color::Black());
    context.Flush();
  }
  // A window takes a cancel only once it is shown (before that nothing listens to it): wait
  // for the pop-in, close, wait until the stack is empty and the dimming layer has faded out.
  // False when the window does not go away.
  bool CloseAll() {
    for (int i = 0; i < 120 && !(manager->CanShowAnotherWindow() &&
                                 manager->TopWindow() != nullptr && manager->TopWindow()->IsActive);
         ++i)
      Frame();
    if (auto* top = manager->TopWindow()) top->Cancel();
    for (int i = 0; i < 120 && manager->HasActiveWindows(); ++i) Frame();
    for (int i = 0; i < 30; ++i) Frame();
    return !manager->HasActiveWindows();
  }

  engine::ManualWallClock clock{START_TICKS};
  engine::MemoryPreferencesStore store;
  engine::OffscreenRenderContext context;
  engine::Engine engine;
  engine::AnimationSystem animation;
  engine::UiSystem ui;
  VARN::WindowsManager* manager = nullptr;
};

// The tap's frame: the window made from its template, one row per building made and filled,
// the backdrop's picture taken and blurred, and everything drawn. The pop-in that follows is
// not counted. Each opening is closed before the next (a window takes a cancel only once it is
// shown: cancelled at once, the lists stacked up on one another and each tap was measured
// over all the earlier ones).
void BM_ObjectsIncomeWindowFirstFrame(benchmark::State& state) {
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  FENK::Databases::Reset();
  ListWorld world;
  if (world.manager == nullptr || Game::IncomeObjects == nullptr) {
    state.SkipWithError("no windows manager or no income objects on the map");
    return;
  }
  for (auto _ : state) {
    Game::IncomeObjects->ShowIncomeObjectsWindow();
    world.Frame();
    state.PauseTiming();
    if (!world.CloseAll()) {
      state.SkipWithError("the list does not close");
      return;
    }
    state.ResumeTiming();
  }
  state.counters["rows"] =
      static_cast<double>(FENK::Databases::Infrastructure().IncomeObjects.size());
}
BENCHMARK(BM_ObjectsIncomeWindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(40);

// Frames of the open list while it glides up and down through every row.
void BM_ObjectsIncomeWindowScrollFrame(benchmark::State& state) {
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  FENK::Databases::Reset();
  ListWorld world;
  if (world.manager == nullptr || Game::IncomeObjects == nullptr) {
    state.SkipWithError("no windows manager or no income objects on the map");
    return;
  }
  Game::IncomeObjects->ShowIncomeObjectsWindow();
  for (int i = 0; i < 60; ++i) world.Frame();
  VARN::CustomScrollRect* scroll =
      world.engine.ActiveScene().FindComponent<VARN::CustomScrollRect>();
  if (scroll == nullptr) {
    state.SkipWithError("the list has no scroll view");
    return;
  }
  int frame = 0;
  for (auto _ : state) {
    // A flick every half second: two down the list, two back up, as a player reads it.
    if (frame % 30 == 0) scroll->SetVelocity({0, (frame / 30) % 4 < 2 ? 2400.0f : -2400.0f});
    ++frame;
    world.Frame();
  }
}
BENCHMARK(BM_ObjectsIncomeWindowScrollFrame)->Unit(benchmark::kMillisecond);

}  // namespace
