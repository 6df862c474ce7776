#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/time/WallClock.h"

// A headless world for tests: an engine with fixed steps, an in-memory preferences store, a
// manual wall clock and the assets of the repository. With `buildFramework` the framework root
// is built and has started (one frame has run).
class TestWorld {
 public:
  explicit TestWorld(bool buildFramework = true);
  // A later session of the game: the store holds what an earlier one committed, and the wall
  // clock reads `clockTicks`.
  TestWorld(std::map<std::string, std::string> committed, int64_t clockTicks);
  // As above; `prepare` runs once the assets are reset and before the framework is built
  // (to put test configuration in place).
  TestWorld(std::map<std::string, std::string> committed, int64_t clockTicks,
            const std::function<void()>& prepare);
  ~TestWorld();

  // Runs frames of `dt` seconds (the wall clock advances with them).
  void Step(int frames = 1, float dt = 1.0f / 60.0f);
  // Runs whole frames of 1/60 s until `seconds` of game time have passed.
  void StepSeconds(double seconds);
  // The key goes down in the next frame that Step runs.
  void PressKey(engine::KeyCode key) { _keys.push_back(key); }
  // Simulates the player switching away for `seconds` of wall-clock time.
  void FocusAway(double seconds);

  static constexpr int64_t START_TICKS =
      638'700'000'000'000'000;  // a fixed local time late in 2024
  engine::Engine engine;
  // Tweens and animators run as in the game (fades, transit screens, window animations).
  engine::AnimationSystem animation;
  engine::MemoryPreferencesStore store;
  engine::ManualWallClock clock{START_TICKS};

 private:
  void Boot(bool buildFramework, const std::function<void()>& prepare = {});
  std::vector<engine::KeyCode> _keys;
};
