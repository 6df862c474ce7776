/*
 * Registers the economy's controllers with the engine under fixed names, and the income migration
 * along with them, in one call made at start-up before anything looks them up.
 */
#include "game/economy/EconomyComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/economy/income/DoubleIncomeMigration.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/managers/ManagersController.h"
#include "game/economy/player/PlayerController.h"
#include "game/economy/storages/StoragesController.h"
#include "game/economy/transport/TransportController.h"
#include "game/purchase/PurchaseController.h"

namespace FENK {

// The strings are the lookup keys, separate from the C++ types: renaming a class leaves scenes
// working, but changing a string breaks every scene that names it.
void RegisterEconomyComponents() {
  engine::ComponentRegistry::Register<PlayerController>("PlayerController");
  engine::ComponentRegistry::Register<StoragesController>("StoragesController");
  engine::ComponentRegistry::Register<TransportController>("TransportController");
  engine::ComponentRegistry::Register<ManagersController>("ManagersController");
  engine::ComponentRegistry::Register<IncomeObjectsController>("IncomeObjectsController");
  engine::ComponentRegistry::Register<PurchaseController>("PurchaseController");
  // Not a component, but registered with them: before the framework is built and runs it.
  DoubleIncomeMigration::Register();
}

}  // namespace FENK
