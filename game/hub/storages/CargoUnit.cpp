/*
 * Moves a unit between storages by reparenting its node and then announcing the change to
 * subscribers.
 */
#include "game/hub/storages/CargoUnit.h"

#include "engine/core/Node.h"
#include "game/hub/storages/Storage.h"

namespace FENK::Hub::Transit {

bool CargoUnit::SetStorage(Storage* newStorage) {
  if (newStorage == nullptr) {
    _assignedStorage.Reset();
    NotifyReassignment();
    return true;
  }
  if (newStorage == AssignedStorage()) return true;
  if (!newStorage->CanAddCargo()) return false;
  glm::vec3 slot = newStorage->FindNextFreePosition();
  GetNode()->SetParent(newStorage->CargosHub());
  GetNode()->SetWorldPosition(slot);
  // Assigned before the notification, so listeners already see the new storage in
  // AssignedStorage().
  _assignedStorage = newStorage;
  NotifyReassignment();
  return true;
}

void CargoUnit::OnDestroy() {
  // A unit in no storage still notifies remaining subscribers that it is going.
  if (AssignedStorage() != nullptr || OnTransportableReassigned.HasSubscribers())
    SetStorage(nullptr);
}

}  // namespace FENK::Hub::Transit
