#include "engine/platform/AppLoop.h"

#include <chrono>
#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/time/WallClock.h"

namespace engine {

int RunLoop(Engine& engine, const LoopOptions& options) {
  constexpr float STEP = 1.0f / 60.0f;
  std::unique_ptr<ManualWallClock> simulated;
  if (options.headless && options.clockStart) {
    simulated = std::make_unique<ManualWallClock>(*options.clockStart);
    WallClock::SetCurrent(simulated.get());
  }
  auto exit = options.requestExit ? options.requestExit : [] { Application::Quit(); };
  bool exitRequested = false;
  auto last = std::chrono::steady_clock::now();
  while (!Application::IsQuitRequested()) {
    if (!exitRequested && options.seconds && engine.Time().time >= *options.seconds - 1e-6) {
      exitRequested = true;
      exit();
      if (Application::IsQuitRequested()) break;
    }
    float dt = STEP;
    if (!options.headless) {
      auto now = std::chrono::steady_clock::now();
      dt = std::chrono::duration<float>(now - last).count();
      if (dt < STEP) {
        std::this_thread::sleep_for(std::chrono::duration<float>(STEP - dt));
        now = std::chrono::steady_clock::now();
        dt = std::chrono::duration<float>(now - last).count();
      }
      last = now;
      dt = std::min(dt, 0.25f);
    }
    Input::BeginFrame();
    engine.Frame(dt);
    if (simulated) simulated->AdvanceSeconds(dt);
  }
  if (simulated) WallClock::SetCurrent(nullptr);
  return 0;
}

}  // namespace engine
