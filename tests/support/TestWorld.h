#pragma once
#include <memory>

#include "engine/core/Engine.h"
#include "engine/store/MemoryPreferencesStore.h"
#include "engine/time/WallClock.h"

// A headless world for tests: an engine with fixed steps, an in-memory preferences store, a
// manual wall clock and the assets of the repository. With `buildFramework` the framework root
// is built and has started (one frame has run).
class TestWorld {
 public:
  explicit TestWorld(bool buildFramework = true);
  ~TestWorld();

  // Runs frames of `dt` seconds (the wall clock advances with them).
  void Step(int frames = 1, float dt = 1.0f / 60.0f);
  // Runs whole frames of 1/60 s until `seconds` of game time have passed.
  void StepSeconds(double seconds);
  // Simulates the player switching away for `seconds` of wall-clock time.
  void FocusAway(double seconds);

  engine::Engine engine;
  engine::MemoryPreferencesStore store;
  engine::ManualWallClock clock{engine::WallClock::TicksFromCivil(2026, 12, 23, 12, 0, 0)};
};
