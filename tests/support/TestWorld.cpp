/*
 * Points the engine's process-wide settings at one test's own clock and store, and steps frames by
 * hand. Each constructor ends in Boot, and the destructor takes the settings back. Because they
 * are shared, only one world may exist at a time.
 */
#include "support/TestWorld.h"

#include "engine/assets/Resources.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "framework/core/root/FrameworkComponents.h"
#include "framework/core/root/Varn.h"
#include "framework/core/save/SaveDB.h"

TestWorld::TestWorld(bool buildFramework) { Boot(buildFramework); }

TestWorld::TestWorld(std::map<std::string, std::string> committed, int64_t clockTicks)
    : store(std::move(committed)), clock(clockTicks) {
  Boot(true);
}

TestWorld::TestWorld(std::map<std::string, std::string> committed, int64_t clockTicks,
                     const std::function<void()>& prepare)
    : store(std::move(committed)), clock(clockTicks) {
  Boot(true, prepare);
}

void TestWorld::Boot(bool buildFramework, const std::function<void()>& prepare) {
  engine.AddSystem(&animation);
  engine::Log::SetEchoToStderr(false);
  engine::Resources::SetRoot(FUELHUB_ASSETS_DIR);
  engine::WallClock::SetCurrent(&clock);
  engine::Application::ResetQuit();
  engine::Application::NotifyFocus(true);
  engine::Input::Reset();
  VARN::SaveDB::SetStore(&store);
  VARN::SaveDB::SetSaveEnabled(true);
  VARN::RegisterFrameworkComponents();
  // Runs before BuildUp, so the framework is built with whatever it sets.
  if (prepare) prepare();
  if (buildFramework) {
    VARN::Varn::BuildUp();
    Step();
  }
}

TestWorld::~TestWorld() {
  // Shutdown runs while the store and clock are still installed; their pointers are cleared before
  // the members are destroyed.
  VARN::Varn::Shutdown();
  engine.RemoveSystem(&animation);
  VARN::SaveDB::SetStore(nullptr);
  VARN::SaveDB::SetSaveEnabled(true);
  engine::WallClock::SetCurrent(nullptr);
  engine::Application::NotifyFocus(true);
  engine::Application::ResetQuit();
  engine::Log::SetEchoToStderr(true);
}

void TestWorld::Step(int frames, float dt) {
  for (int i = 0; i < frames; ++i) {
    engine::Input::BeginFrame();
    for (engine::KeyCode key : _keys) engine::Input::PressKey(key);
    // Queued keys reach only the first frame of a call.
    _keys.clear();
    engine.Frame(dt);
    clock.AdvanceSeconds(dt);
  }
}

void TestWorld::StepSeconds(double seconds) {
  // Rounds to the nearest frame: 0.01 s is 0.6 of a frame and runs one.
  int frames = static_cast<int>(seconds * 60.0 + 0.5);
  Step(frames);
}

void TestWorld::FocusAway(double seconds) {
  engine::Application::NotifyFocus(false);
  // Only the wall clock moves here; no frame runs.
  clock.AdvanceSeconds(seconds);
  engine::Application::NotifyFocus(true);
}
