#include "game/GameComponents.h"

#include "framework/core/root/FrameworkComponents.h"
#include "game/art/BuiltInArt.h"
#include "game/economy/EconomyComponents.h"
#include "game/hub/camera/CameraComponents.h"
#include "game/hub/hud/HudComponents.h"

void RegisterGameComponents() {
  FENK::RegisterBuiltInArt();
  VARN::RegisterFrameworkComponents();
  FENK::RegisterEconomyComponents();
  MyGame::Hub::RegisterCameraComponents();
  FENK::Hub::RegisterHudComponents();
}
