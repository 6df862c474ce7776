/*
 * Hands the delay to the engine's routines with this component as owner; without an engine it
 * returns an empty handle and onComplete is not called.
 */
#include "framework/core/root/VARNBehaviour.h"

#include "engine/core/Engine.h"

namespace VARN {

engine::RoutineHandle VARNBehaviour::DoActionAfterDelay(float delay,
                                                        std::function<void()> onComplete) {
  engine::Engine* engine = GetEngine();
  if (engine == nullptr) return {};
  return engine->GetRoutines().Wait(this, delay, [onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
  });
}

}  // namespace VARN
