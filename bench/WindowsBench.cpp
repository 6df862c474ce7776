// The blur behind windows and a whole frame while a window pops in over the world demo, at
// 540x960 on SDL's software renderer (SDL_VIDEODRIVER=offscreen SDL_FRAMEBUFFER_ACCELERATION=0).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/save/SaveDB.h"
#include "framework/windows/BlackoutOverlap.h"
#include "framework/windows/ObjectsManager.h"
#include "framework/windows/SystemWindow.h"
#include "framework/windows/WindowsManager.h"
#include "framework/windows/WindowsSettings.h"
#include "framework/windows/components/Blur.h"
#include "framework/windows/components/BlurFilter.h"
#include "game/GameComponents.h"
#include "game/devscenes/demo/WorldDemo.h"

namespace {

constexpr glm::ivec2 SIZE{540, 960};

// The blur of a 540x960 scene picture with the settings' pass count (blurFactor).
void BM_BlurSceneTexture(benchmark::State& state) {
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  auto* settings =
      engine::Resources::Load<VARN::WindowsSettings>(VARN::WindowsSettings::RESOURCE_PATH);
  std::vector<uint32_t> scene(SIZE.x * SIZE.y), out(scene.size());
  for (int y = 0; y < SIZE.y; ++y)
    for (int x = 0; x < SIZE.x; ++x)
      scene[y * SIZE.x + x] =
          0xFF000000u | ((x * 7) & 255) << 16 | ((y * 3) & 255) << 8 | ((x ^ y) & 255);
  VARN::BlurFilter filter;
  VARN::BlurFilter::Params params;
  params.passes = settings != nullptr ? settings->blurFactor : 3;
  for (auto _ : state) {
    filter.Apply(scene.data(), SIZE.x, SIZE, out.data(), SIZE.x, params);
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["passes"] = params.passes;
}
BENCHMARK(BM_BlurSceneTexture)->Unit(benchmark::kMillisecond);

// The world demo with its interface and the framework, as the game runs it.
struct WindowsWorld {
  WindowsWorld() : context(SIZE.x, SIZE.y) {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
    VARN::SaveDB::SetStore(&store);
    engine.AddSystem(&animation);
    engine.AddSystem(&ui);
    RegisterGameComponents();
    VARN::Varn::BuildUp();
    FENK::BuildWorldDemo(engine.ActiveScene(), {});
    engine.ActiveScene().CreateNode("Windows")->SetTag(VARN::WindowsManager::MANAGER_TAG);
    for (int i = 0; i < 30; ++i) Frame();
    manager = dynamic_cast<VARN::WindowsManager*>(VARN::Varn::Service()->Windows);
  }
  ~WindowsWorld() {
    // Switched off first: an engine torn down with its cameras still enabled leaves them in
    // the process-wide camera list, and the next run of this benchmark would find them there.
    engine.ActiveScene().Root()->SetActive(false);
    VARN::Varn::Shutdown();
    engine.RemoveSystem(&ui);
    engine.RemoveSystem(&animation);
    VARN::SaveDB::SetStore(nullptr);
  }
  void Frame() {
    engine.Frame(1.0f / 60);
    context.DrawFrame(engine::Color::Black());
    context.Flush();
  }
  void Show() {
    auto options = std::make_shared<VARN::Options>();
    VARN::SystemWindow::Data data;
    data.Type = "noconnection";
    options->Data = data;
    manager->ShowWindow(VARN::SystemWindow::NAME, options);
  }
  bool Popping() const {
    VARN::BaseWindow* top = manager->TopWindow();
    return top != nullptr && (!top->IsActive || top->IsInProcess);
  }
  engine::OffscreenRenderContext context;
  engine::MemoryPreferencesStore store;
  engine::Engine engine;
  engine::AnimationSystem animation;
  engine::UiSystem ui;
  VARN::WindowsManager* manager = nullptr;
};

// Every frame from the request to the end of the pop-in (the picture for the blur is taken on
// one of them); between two pop-ins the window is closed off the clock.
void BM_FrameWhileWindowPopsInOverWorldDemo(benchmark::State& state) {
  WindowsWorld world;
  if (world.manager == nullptr) {
    state.SkipWithError("no windows manager");
    return;
  }
  int pops = 0;
  world.Show();
  for (auto _ : state) {
    world.Frame();
    if (!world.Popping() && world.manager->StackSize() > 0) {
      state.PauseTiming();
      world.manager->TopWindow()->Cancel();
      for (int i = 0; i < 60 && world.manager->HasActiveWindows(); ++i) world.Frame();
      for (int i = 0; i < 20; ++i) world.Frame();  // the dimming layer fades out
      ++pops;
      world.Show();
      state.ResumeTiming();
    }
  }
  state.counters["pop-ins"] = pops;
  if (auto* objects = VARN::ObjectsManager::Current())
    state.counters["blur pictures"] = objects->blackoutOverlap->blur->BakeCount();
}
BENCHMARK(BM_FrameWhileWindowPopsInOverWorldDemo)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The world demo frame with a window fully shown over the blurred picture.
void BM_FrameWithWindowShownOverWorldDemo(benchmark::State& state) {
  WindowsWorld world;
  if (world.manager == nullptr) {
    state.SkipWithError("no windows manager");
    return;
  }
  world.Show();
  for (int i = 0; i < 60; ++i) world.Frame();
  for (auto _ : state) world.Frame();
}
BENCHMARK(BM_FrameWithWindowShownOverWorldDemo)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The same world and framework with no window: what the two above add to a frame.
void BM_FrameWithoutWindowOverWorldDemo(benchmark::State& state) {
  WindowsWorld world;
  for (auto _ : state) world.Frame();
}
BENCHMARK(BM_FrameWithoutWindowOverWorldDemo)->Unit(benchmark::kMillisecond);

}  // namespace
