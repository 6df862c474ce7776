/*
 * Ties the component classes of the hub's stations to the names under which the engine's registry
 * can find them. It keeps no state of its own; a scene or template that uses one of these names
 * needs the call to have run before it is loaded.
 */
#include "game/hub/stations/StationComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/hub/stations/IncomeObjectVisuals.h"
#include "game/hub/stations/PurchaseAnchor.h"
#include "game/hub/stations/TestBarrelProcessor.h"
#include "game/hub/stations/TestBarrelSpawner.h"
#include "game/hub/stations/TestBarrelSpawnerZone.h"
#include "game/hub/stations/TestGasTank.h"
#include "game/hub/stations/TestRefillStation.h"
#include "game/hub/stations/TestShop.h"

namespace FENK::Hub {

void RegisterStationComponents() {
  using engine::ComponentRegistry;
  using namespace Transit::Test;
  // The string is separate from the class name: renaming a class in code leaves data that uses the
  // old string working, while changing the string breaks it.
  ComponentRegistry::Register<IncomeObjectVisuals>("IncomeObjectVisuals");
  ComponentRegistry::Register<PurchaseAnchor>("PurchaseAnchor");
  ComponentRegistry::Register<TestBarrelSpawner>("TestBarrelSpawner");
  ComponentRegistry::Register<TestBarrelSpawnerZone>("TestBarrelSpawnerZone");
  ComponentRegistry::Register<TestBarrelProcessor>("TestBarrelProcessor");
  ComponentRegistry::Register<TestRefillStation>("TestRefillStation");
  ComponentRegistry::Register<TestShop>("TestShop");
  ComponentRegistry::Register<TestGasTank>("TestGasTank");
}

}  // namespace FENK::Hub
