#pragma once
#include "engine/time/FrameTime.h"

namespace engine {

class Engine;

// A capability that takes part in the frame (input, tweens, animators, rendering, collision).
// Systems run in the order they were added within each phase.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual void PollInput(Engine&, const FrameTime&) {}
  // After the components' FixedUpdate of every fixed step (navigation, then collision).
  virtual void FixedStep(Engine&, const FrameTime&) {}
  virtual void UpdateTweens(Engine&, const FrameTime&) {}
  virtual void UpdateAnimators(Engine&, const FrameTime&) {}
  virtual void Render(Engine&, const FrameTime&) {}
  virtual void EndFrame(Engine&, const FrameTime&) {}
};

}  // namespace engine
