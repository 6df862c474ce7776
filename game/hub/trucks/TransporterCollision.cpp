/*
 * Turns trigger contacts into storage arrivals: it listens to one collider from Start to OnDestroy
 * and passes on the storage behind a reach area. Other colliders, and areas without a storage, are
 * ignored.
 */
#include "game/hub/trucks/TransporterCollision.h"

#include "engine/core/Node.h"
#include "game/hub/storages/StorageReachArea.h"

namespace FENK::Hub::Transit {

void TransporterCollision::Start() {
  engine::Collider* collider = volume ? volume.Get() : GetNode()->GetComponent<engine::Collider>();
  if (collider == nullptr) return;
  collider->OnTriggerEnter.Add(this, &TransporterCollision::OnEnter);
  // Remembered so that OnDestroy unsubscribes from this very collider, even if volume changes
  // meanwhile.
  _listening = collider;
}

void TransporterCollision::OnDestroy() {
  if (auto* collider = _listening.Get())
    collider->OnTriggerEnter.Remove(this, &TransporterCollision::OnEnter);
}

void TransporterCollision::OnEnter(engine::Collider* other) {
  if (other == nullptr) return;
  auto* area = other->GetNode()->GetComponent<StorageReachArea>();
  if (area == nullptr) return;
  if (Storage* storage = area->OwnStorage()) OnStorageReached.Invoke(storage);
}

}  // namespace FENK::Hub::Transit
