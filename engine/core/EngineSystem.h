#pragma once
#include "engine/time/FrameTime.h"

namespace engine {

class Engine;

// A capability that takes part in the frame (input, tweens, animators, rendering). Systems run
// in the order they were added within each phase.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PollInput(Engine&, const FrameTime&) {}
  virtual void UpdateTweens(Engine&, const FrameTime&) {}
  virtual void UpdateAnimators(Engine&, const FrameTime&) {}
  virtual void Render(Engine&, const FrameTime&) {}
  virtual void EndFrame(Engine&, const FrameTime&) {}
};

}  // namespace engine
