#include "game/GameComponents.h"

#include "framework/core/FrameworkComponents.h"

void RegisterGameComponents() {
  VARN::RegisterFrameworkComponents();
  // Each game feature adds its registration call here.
}
