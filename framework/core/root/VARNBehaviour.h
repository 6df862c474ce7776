#pragma once
#include <functional>

#include "engine/core/Component.h"
#include "engine/routines/Routines.h"

namespace VARN {

// Base of the framework's and the game's scene components.
class VARNBehaviour : public engine::Component {
 public:
  // Waits `delay` seconds of game time, then calls `onComplete` (if set). The wait ends
  // unfinished when this component is destroyed first.
  engine::RoutineHandle DoActionAfterDelay(float delay, std::function<void()> onComplete);
  static void Destroy(engine::Object* object) { engine::Object::Destroy(object); }
};

}  // namespace VARN
