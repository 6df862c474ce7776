// The world demo's whole frame (update, world, HUD) at 540x960 on SDL's software renderer,
// with 2000 barrels in flight and with none: the difference is the barrels' share.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/Color.h"
#include "engine/render/RenderContext.h"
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
