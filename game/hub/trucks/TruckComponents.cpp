/*
 * Binds the truck component classes to their string names in the engine's registry, one call per
 * class.
 */
#include "game/hub/trucks/TruckComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/hub/storages/Storage.h"
#include "game/hub/trucks/Transporter.h"
#include "game/hub/trucks/TransporterAI.h"
#include "game/hub/trucks/TransporterCollision.h"
#include "game/hub/trucks/TransporterMovement.h"
#include "game/hub/trucks/TransporterVisuals.h"

namespace FENK::Hub::Transit {

void RegisterTruckComponents() {
  using engine::ComponentRegistry;
  ComponentRegistry::Register<Transporter>("Transporter");
  // This name and the three after it equal what those classes return from TypeName, so a rename
  // has to change both places.
  ComponentRegistry::Register<TransporterAI>("TransporterAI");
  ComponentRegistry::Register<TransporterMovement>("TransporterMovement");
  ComponentRegistry::Register<TransporterCollision>("TransporterCollision");
  ComponentRegistry::Register<TransporterVisuals>("TransporterVisuals");
}

}  // namespace FENK::Hub::Transit
