// A locale switch with 500 text elements on screen, each filled by a LocaleLoader. Goal: the
// switch (every element refreshed) under 5 ms median. The second case adds the frame that
// shows the new texts, laid out and drawn by the software renderer at 540x960.
#include <benchmark/benchmark.h>

#include "engine/anim/AnimationSystem.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/RenderContext.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/core/root/FrameworkComponents.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/save/SaveDB.h"
#include "framework/services/strings/LocaleLoader.h"
#include "framework/services/strings/StringsController.h"
#include "framework/services/strings/StringsDb.h"

namespace {

// Holds one engine with the framework started and a canvas of labels, built once per benchmark so
// that setup stays outside the timed loops. The engine and SaveDB are handed pointers to members
// here, so the destructor has to detach them before the members go.
struct LocaleBench {
  static constexpr int ELEMENTS = 500;
  LocaleBench() {
    engine::Log::SetEchoToStderr(false);
    engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
    VARN::SaveDB::SetStore(&store);
    VARN::RegisterFrameworkComponents();
    // Must match the size of context below, which is what the frame is drawn into.
    ui.SetScreenSize(glm::ivec2(540, 960));
    engine.AddSystem(&animation);
    engine.AddSystem(&ui);
    VARN::Varn::BuildUp();
    engine.Frame(1.0f / 60);
    // Agrees with german = false, so the first Switch() goes to "de" and is a real change.
    VARN::Varn::Service()->Strings->ChangeLanguage("en");

    // A scrolling list's worth of labels: 25 rows of 20 short texts, the table's own keys.
    const auto& table = VARN::StringsDb::Instance().Strings;
    engine::Node* canvas = engine.ActiveScene().CreateNode("Canvas");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::CanvasScaler>();
    for (int i = 0; i < ELEMENTS; ++i) {
      engine::Node* label = canvas->CreateChild("Label" + std::to_string(i));
      // The row comes from integer division: label 0 sits at (30, -40), label 21 at (82, -114) and
      // label 499 at (1018, -1816).
      label->AddComponent<engine::RectTransform>()->Place(
          {0, 1}, {52, 74}, {30 + (i % 20) * 52.0f, -40 - (i / 20) * 74.0f});
      auto* text = label->AddComponent<engine::Text>();
      text->fontSize = 16;
      auto* loader = label->AddComponent<VARN::LocaleLoader>();
      // Keys repeat from the start when the table has fewer than 500 entries; it must not be
      // empty, or the modulo divides by zero.
      loader->key = table[i % table.size()].Id;
    }
    // Run here so that the new labels' first frames are not timed.
    for (int i = 0; i < 3; ++i) engine.Frame(1.0f / 60);
  }
  // Members are destroyed in reverse order, so ui and animation go before the engine and must be
  // removed from it first.
  ~LocaleBench() {
    VARN::Varn::Shutdown();
    engine.RemoveSystem(&ui);
    engine.RemoveSystem(&animation);
    VARN::SaveDB::SetStore(nullptr);
  }
  // Alternates "de" and "en", so no call asks for the language already set.
  void Switch() {
    german = !german;
    VARN::Varn::Service()->Strings->ChangeLanguage(german ? "de" : "en");
  }
  engine::OffscreenRenderContext context{540, 960};
  engine::MemoryPreferencesStore store;
  engine::Engine engine;
  engine::AnimationSystem animation;
  engine::UiSystem ui;
  bool german = false;
};

void BM_LocaleSwitch500Texts(benchmark::State& state) {
  LocaleBench bench;
  for (auto _ : state) bench.Switch();
}
BENCHMARK(BM_LocaleSwitch500Texts)->Unit(benchmark::kMillisecond);

void BM_LocaleSwitch500TextsAndFrame(benchmark::State& state) {
  LocaleBench bench;
  for (auto _ : state) {
    bench.Switch();
    // No engine frame runs in this loop, so layout is called directly, before the draw that needs
    // the new texts placed.
    bench.ui.Layout();
    bench.context.DrawFrame(engine::Color::Black());
  }
}
BENCHMARK(BM_LocaleSwitch500TextsAndFrame)->Unit(benchmark::kMillisecond);

}  // namespace
