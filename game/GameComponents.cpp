/*
 * Registers the art first and then the component types, mostly by handing over to one function per
 * area of the game. The few types without such a function, the three cheat components and the map
 * art, are entered here directly. A new area joins by adding its own call to the list.
 */
#include "game/GameComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "framework/core/root/FrameworkComponents.h"
#include "game/art/BuiltInArt.h"
#include "game/art/LogoArt.h"
#include "game/art/MapArt.h"
#include "game/art/ShopArt.h"
#include "game/art/TransitArt.h"
#include "game/economy/EconomyComponents.h"
#include "game/ui/debug/CurrencyCheats.h"
#include "game/ui/debug/ManagerCardCheats.h"
#include "game/ui/debug/StoreCheats.h"
#include "game/hub/camera/CameraComponents.h"
#include "game/hub/hud/HudComponents.h"
#include "game/hub/stations/StationComponents.h"
#include "game/hub/storages/StorageComponents.h"
#include "game/hub/trucks/TruckComponents.h"
#include "game/windows/GameWindowsComponents.h"
#include "game/windows/PlayerWindowsComponents.h"
#include "game/windows/ShopComponents.h"
#include "game/tutorial/TutorialComponents.h"

void RegisterGameComponents() {
  // This call also registers the HUD and manager art, which is why neither has a line of its own
  // here.
  FENK::RegisterBuiltInArt();
  FENK::RegisterShopArt();
  FENK::RegisterTransitArt();
  FENK::RegisterLogoArt();
  VARN::RegisterFrameworkComponents();
  FENK::RegisterEconomyComponents();
  // The string is the name that templates and scenes use. It is separate from the C++ type, so a
  // renamed class must keep its old string.
  engine::ComponentRegistry::Register<FENK::CurrencyCheats>("CurrencyCheats");
  engine::ComponentRegistry::Register<FENK::StoreCheats>("StoreCheats");
  engine::ComponentRegistry::Register<FENK::ManagerCardCheats>("ManagerCardCheats");
  FENK::Hub::Transit::RegisterStorageComponents();
  FENK::Hub::Transit::RegisterTruckComponents();
  FENK::Hub::RegisterStationComponents();
  engine::ComponentRegistry::Register<FENK::MapArt>("MapArt");
  MyGame::Hub::RegisterCameraComponents();
  FENK::Hub::RegisterHudComponents();
  FENK::RegisterGameWindowsComponents();
  FENK::RegisterShopComponents();
  FENK::RegisterPlayerWindowsComponents();
  FENK::Tutorial::RegisterTutorialComponents();
}
