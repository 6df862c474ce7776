/*
 * Binds component types to the names that scenes and templates create them by. Storage itself is
 * absent because it is abstract.
 */
#include "game/hub/storages/StorageComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/hub/storages/FlyingBarrel.h"
#include "game/hub/storages/IntermediatePoint.h"
#include "game/hub/storages/RectangularStorage.h"
#include "game/hub/storages/SaveLinkStorage.h"
#include "game/hub/storages/StorageReachArea.h"

namespace FENK::Hub::Transit {

void RegisterStorageComponents() {
  using engine::ComponentRegistry;
  // The string is the key content uses, so it must stay in step with scenes and templates even if
  // the class is renamed.
  ComponentRegistry::Register<RectangularStorage>("RectangularStorage");
  ComponentRegistry::Register<FlyingBarrel>("FlyingBarrel");
  ComponentRegistry::Register<StorageReachArea>("StorageReachArea");
  ComponentRegistry::Register<IntermediatePoint>("IntermediatePoint");
  ComponentRegistry::Register<SaveLinkStorage>("SaveLinkStorage");
}

}  // namespace FENK::Hub::Transit
