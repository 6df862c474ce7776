#include "game/GameComponents.h"

#include "framework/core/FrameworkComponents.h"
#include "game/economy/EconomyComponents.h"

void RegisterGameComponents() {
  VARN::RegisterFrameworkComponents();
  FENK::RegisterEconomyComponents();
}
