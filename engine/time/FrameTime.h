#pragma once
#include <cstdint>

namespace engine {

// What one frame or one fixed step is told about time; updates never read a clock.
struct FrameTime {
  float deltaTime = 0;          // scaled, seconds
  float unscaledDeltaTime = 0;  // seconds
  double time = 0;              // scaled game time since the engine started
  double unscaledTime = 0;
  float timeScale = 1;
  uint64_t frameCount = 0;
  static constexpr float FIXED_DELTA_TIME = 0.02f;
};

}  // namespace engine
