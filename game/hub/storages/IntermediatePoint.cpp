/*
 * Brings one linked storage live at start and turns each of its change events into a save request.
 */
#include "game/hub/storages/IntermediatePoint.h"

namespace FENK::Hub::Transit {

void IntermediatePoint::Start() {
  Storage* storage = ownStorage.Get();
  if (storage == nullptr) return;
  // Subscribed before Initialize, because Initialize raises this event at its end.
  storage->OnStorageUpdated.Add(this, &IntermediatePoint::OnStorageChanged);
  _subscribed = storage;
  storage->Initialize();
}

void IntermediatePoint::OnDestroy() {
  if (Storage* storage = _subscribed.Get())
    storage->OnStorageUpdated.Remove(this, &IntermediatePoint::OnStorageChanged);
}

void IntermediatePoint::OnStorageChanged() {
  if (Storage* storage = ownStorage.Get()) storage->NotifySaveRequirement();
}

}  // namespace FENK::Hub::Transit
