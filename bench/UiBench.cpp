// The gallery's UI tree grown to 500 elements, laid out and drawn by the software renderer at
// 540x960. Goal: layout and draw under 2 ms median. A still canvas is shown from its cached
// picture; the changing case shows what a frame costs when one label in the canvas changes,
// at 540x960 and at a phone's 1080x1920 (goals: under 0.8 ms and under 1.5 ms).
#include <benchmark/benchmark.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/UiSystem.h"
#include "game/devscenes/Gallery.h"
#include "game/devscenes/GalleryController.h"

namespace {

struct GalleryBench {
  explicit GalleryBench(int elements, int width = 540) : context(width, width * 16 / 9) {
    engine::Log::SetEchoToStderr(false);
    ui.SetScreenSize(glm::ivec2(width, width * 16 / 9));
    engine.AddSystem(&animation);
    engine.AddSystem(&ui);
    // Rows are six elements each; grow the list until the tree has the asked-for size.
    FENK::GalleryOptions options;
    options.listRows = 1;
    FENK::BuildGallery(engine.ActiveScene(), options);
    ui.Layout();
    size_t base = ui.Trees()[0].elements.size() - 6;
    engine.ActiveScene().Find("Gallery")->SetActive(false);
    options.listRows = static_cast<int>((elements - base + 5) / 6);
    FENK::BuildGallery(engine.ActiveScene(), options);
    for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60);  // the pop-in has played
  }
  engine::OffscreenRenderContext context;
  engine::Engine engine;
  engine::AnimationSystem animation;
  engine::UiSystem ui;
};

void BM_GalleryLayoutAndDraw(benchmark::State& state) {
  GalleryBench bench(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    bench.ui.Layout();
    bench.context.DrawFrame(engine::Color::Black());
  }
  state.counters["elements"] = static_cast<double>(bench.ui.Trees()[0].elements.size());
}
BENCHMARK(BM_GalleryLayoutAndDraw)
    ->Arg(500)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_GalleryChangingEveryFrame(benchmark::State& state) {
  GalleryBench bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  engine::Text* label = nullptr;
  for (auto* c : bench.engine.ActiveScene().FindComponents<FENK::GalleryController>())
    if (c->GetNode()->IsActiveInHierarchy()) label = c->levelLabel.Get();
  int level = 0;
  for (auto _ : state) {
    if (label != nullptr) label->text = "Level " + std::to_string(++level % 100);
    bench.ui.Layout();
    bench.context.DrawFrame(engine::Color::Black());
    bench.context.Flush();
  }
}
BENCHMARK(BM_GalleryChangingEveryFrame)
    ->Args({500, 540})
    ->Args({500, 1080})
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_GalleryLayoutOnly(benchmark::State& state) {
  GalleryBench bench(static_cast<int>(state.range(0)));
  for (auto _ : state) bench.ui.Layout();
  state.counters["elements"] = static_cast<double>(bench.ui.Trees()[0].elements.size());
}
BENCHMARK(BM_GalleryLayoutOnly)
    ->Arg(500)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
