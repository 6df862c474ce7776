// Text that changes: laying out a 600-character paragraph (goal under 0.1 ms) and a 12-character
// counter changing and drawn again (goal under 10 us), on the software renderer.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/render/Font.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderContext.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRegistration.h"

namespace {

std::string Paragraph(char last) {
  static const char* WORDS[] = {"trucks", "carry",  "barrels", "from", "the",  "refinery",
                                "to",     "every",  "station", "and",  "each", "delivery",
                                "pays",   "income", "while",   "you",  "are",  "away"};
  std::string s;
  for (int i = 0; s.size() < 599; ++i) {
    if (!s.empty()) s += ' ';
    s += WORDS[i % 18];
  }
  s.resize(599);
  return s + last;
}

// A wrapped text's lines and character positions made again after its string changed.
void BM_TextLayout600(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::RegisterUiComponents();
  engine::Engine engine;
  engine::Node* node = engine.ActiveScene().CreateNode("Text");
  node->AddComponent<engine::RectTransform>();
  auto* text = node->AddComponent<engine::Text>();
  text->fontSize = 40;
  const std::string a = Paragraph('a'), b = Paragraph('b');
  bool flip = false;
  for (auto _ : state) {
    text->text = (flip = !flip) ? a : b;
    benchmark::DoNotOptimize(text->PreferredSize(1, 900));
  }
  state.counters["chars"] = static_cast<double>(a.size());
}
BENCHMARK(BM_TextLayout600)->Unit(benchmark::kMicrosecond);

// A counter as the HUD shows it: a new 12-character string measured and drawn each time.
void BM_CounterChange12(benchmark::State& state) {
  engine::Log::SetEchoToStderr(false);
  engine::OffscreenRenderContext context(540, 960);
  engine::Graphics& g = context.GetGraphics();
  auto font = engine::Font::Get(engine::Font::BOLD, 36);
  long n = 0;
  char buffer[32];
  for (auto _ : state) {
    ++n;
    std::snprintf(buffer, sizeof buffer, "%03ld.%03ld,%02ldaa", n / 100000 % 1000, n / 100 % 1000,
                  n % 100);
    glm::vec2 size = font->Measure(buffer);
    g.DrawText(font.get(), buffer, {270 - size.x / 2, 40}, engine::Color::White());
    context.Flush();
    g.EndFrame();
  }
}
BENCHMARK(BM_CounterChange12)->Unit(benchmark::kMicrosecond);

}  // namespace
