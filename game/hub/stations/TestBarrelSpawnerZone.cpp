/*
 * Prepares a shared yard, hands it with the cargo template to each spawner, and asks for a save
 * when the yard changes.
 */
#include "game/hub/stations/TestBarrelSpawnerZone.h"

namespace FENK::Hub::Transit::Test {

void TestBarrelSpawnerZone::Start() {
  Storage* yard = targetStorage.Get();
  if (yard == nullptr) return;
  yard->Initialize();
  for (auto& spawner : spawners)
    if (TestBarrelSpawner* s = spawner.Get()) s->Initialize(spawnedCargo, yard);
  // Added after Initialize, so updates raised while the yard sets itself up do not request a save.
  yard->OnStorageUpdated.Add(this, &TestBarrelSpawnerZone::OnYardChanged);
  // Remembers the yard actually subscribed to, so OnDestroy unsubscribes from that one even if
  // targetStorage has been changed.
  _subscribed = yard;
}

void TestBarrelSpawnerZone::OnDestroy() {
  if (Storage* yard = _subscribed.Get())
    yard->OnStorageUpdated.Remove(this, &TestBarrelSpawnerZone::OnYardChanged);
}

void TestBarrelSpawnerZone::OnYardChanged() {
  if (Storage* yard = targetStorage.Get()) yard->NotifySaveRequirement();
}

}  // namespace FENK::Hub::Transit::Test
