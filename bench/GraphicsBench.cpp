// 2D drawing in the software renderer at 540x960, each primitive with its shape images (the
// software default) and from the stretched, tinted masks (arg 0), so a regression in either
// path shows up on its own.
#include <benchmark/benchmark.h>

#include "engine/log/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderContext.h"

namespace {

using engine::Color;
using engine::Rect;

struct Canvas {
  explicit Canvas(bool shapeImages) {
    engine::Log::SetEchoToStderr(false);
    graphics.SetShapeImages(shapeImages);
  }
  engine::OffscreenRenderContext context{540, 960};
  engine::Graphics& graphics = context.GetGraphics();
};

void BM_FillRectOpaque(benchmark::State& state) {
  Canvas canvas(state.range(0) != 0);
  for (auto _ : state) canvas.graphics.FillRect({0, 0, 540, 960}, Color::Hex(0xE4EEF8));
  state.SetItemsProcessed(state.iterations() * 540 * 960);
}
BENCHMARK(BM_FillRectOpaque)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PanelWithShadow(benchmark::State& state) {
  Canvas canvas(state.range(0) != 0);
  Rect panel{20, 100, 500, 215};
  for (auto _ : state) {
    canvas.graphics.DrawShadow(panel, 24, 18, Color::Hex(0x14243A, 0.3f), {0, 6});
    canvas.graphics.FillRoundedRect(panel, 24, Color::White());
  }
}
BENCHMARK(BM_PanelWithShadow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_ButtonWithShadow(benchmark::State& state) {
  Canvas canvas(state.range(0) != 0);
  Rect button{45, 173, 210, 74};
  for (auto _ : state) {
    canvas.graphics.DrawShadow(button, 14, 10, Color::Hex(0x14243A, 0.35f), {0, 4});
    canvas.graphics.FillRoundedRect(button, 14, Color::Hex(0x4CC060));
    canvas.graphics.StrokeRoundedRect(button, 14, 2, Color::Hex(0x2E8A40));
  }
}
BENCHMARK(BM_ButtonWithShadow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
