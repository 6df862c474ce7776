#include "game/GameComponents.h"

#include "framework/core/root/FrameworkComponents.h"
#include "game/art/BuiltInArt.h"
#include "game/economy/EconomyComponents.h"

void RegisterGameComponents() {
  FENK::RegisterBuiltInArt();
  VARN::RegisterFrameworkComponents();
  FENK::RegisterEconomyComponents();
}
