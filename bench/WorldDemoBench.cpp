// The world demo's whole frame (update, world, HUD) at 540x960 on SDL's software renderer,
// with 2000 barrels in flight and with none: the difference is the barrels' share.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Color.h"
#include "engine/render/RenderContext.h"
#include "game/devscenes/demo/DemoHud.h"
#include "game/devscenes/demo/WorldDemo.h"

namespace {

void WorldDemoFrame(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::OffscreenRenderContext context(540, 960);
  engine::Engine engine;
  FENK::WorldDemoOptions options;
  options.barrels = static_cast<size_t>(state.range(0));
  FENK::BuildWorldDemo(engine.ActiveScene(), options);
  // Warm up: art is rasterised and the ground image drawn on the first frames.
  for (int i = 0; i < 30; ++i) {
    engine.Frame(1.0f / 60);
    context.DrawFrame(engine::Color::Black());
  }
  for (auto _ : state) {
    engine.Frame(1.0f / 60);
    context.DrawFrame(engine::Color::Black());
    context.Flush();
  }
  state.counters["barrels"] = static_cast<double>(options.barrels);
}

BENCHMARK(WorldDemoFrame)
    ->Arg(2000)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

namespace {

// What a hub frame costs while the player pans: 2000 barrels, 30 trucks, the camera moving a
// little every frame (as under a dragging finger) and the currency bar's cash and coin
// amounts changing every frame, at a small and at a phone's full resolution.
void WorldDemoPanningWithHud(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  const int width = static_cast<int>(state.range(0)), height = width * 16 / 9;
  engine::OffscreenRenderContext context(width, height);
  engine::Engine engine;
  FENK::WorldDemoOptions options;
  options.barrels = 2000;
  options.trucks = 30;
  FENK::BuildWorldDemo(engine.ActiveScene(), options);
  engine::Node* camera = engine.ActiveScene().Find("Camera");
  auto* hud = engine.ActiveScene().FindComponent<FENK::DemoHud>();
  const glm::vec3 start = camera->localPosition;
  long frame = 0;
  auto step = [&] {
    ++frame;
    // Back and forth over a few metres, so the view stays over the map however long it runs.
    float t = static_cast<float>(frame % 240) / 240.0f;
    float swing = (t < 0.5f ? t : 1.0f - t) * 8.0f;
    camera->localPosition = start + glm::vec3(swing, 0, swing * 0.6f);
    if (hud != nullptr) {
      hud->entries[0].amount =
          std::to_string(100 + frame % 900) + "," + std::to_string(frame % 10) + "K";
      hud->entries[2].amount =
          std::to_string(10 + frame % 90) + "," + std::to_string(frame % 7) + "M";
    }
    engine.Frame(1.0f / 60);
    context.DrawFrame(engine::Color::Black());
    context.Flush();
  };
  for (int i = 0; i < 30; ++i) step();
  for (auto _ : state) step();
  state.counters["width"] = width;
}

BENCHMARK(WorldDemoPanningWithHud)
    ->Arg(540)
    ->Arg(1080)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
