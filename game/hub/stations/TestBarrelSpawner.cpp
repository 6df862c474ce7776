/*
 * Makes barrels on a repeating countdown and passes them through a preparation storage to the
 * zone's yard. The zone's Initialize must supply the template and yard before
 * InitializeNodeSubclass runs, because that reads the yard at once. Afterwards FixedUpdate makes
 * barrels, while the yard's updates retry the hand-over of one that is waiting.
 */
#include "game/hub/stations/TestBarrelSpawner.h"

#include "game/hub/stations/StationCargo.h"

namespace FENK::Hub::Transit::Test {

void TestBarrelSpawner::Initialize(const std::string& spawnedCargo, Storage* targetStorage) {
  _targetStorage = targetStorage;
  _barrelTemplate = spawnedCargo;
  if (Storage* prep = preparationStorage.Get()) prep->Initialize();
  if (targetStorage != nullptr)
    targetStorage->OnStorageUpdated.Add(this, &TestBarrelSpawner::HandOver);
}

void TestBarrelSpawner::OnDestroy() {
  if (Storage* yard = _targetStorage.Get())
    yard->OnStorageUpdated.Remove(this, &TestBarrelSpawner::HandOver);
  IncomeObjectNode::OnDestroy();
}

void TestBarrelSpawner::InitializeNodeSubclass() {
  _untilNextSpawn = spawnPause;
  Storage* yard = _targetStorage.Get();
  if (yard != nullptr && !yard->CanAddCargo()) PrepareBarrel();
}

void TestBarrelSpawner::FixedUpdate(const engine::FrameTime& time) {
  if (!IsBuilt() || _untilNextSpawn <= 0) return;
  _untilNextSpawn -= time.deltaTime;
  if (_untilNextSpawn <= 0) {
    PrepareBarrel();
    // Restarts even when no barrel was made. With a 4 s pause and a full yard that frees a slot 1
    // s into the countdown, the waiting barrel leaves at once and the next is made 3 s later.
    _untilNextSpawn = spawnPause;
  }
}

void TestBarrelSpawner::PrepareBarrel() {
  if (_preparedBarrel) return;
  CargoUnit* barrel = StationCargo::Make(_barrelTemplate, preparationStorage.Get());
  if (barrel == nullptr) return;
  _preparedBarrel = barrel;
  ApplyIncome();
  HandOver();
}

void TestBarrelSpawner::HandOver() {
  Storage* yard = _targetStorage.Get();
  CargoUnit* barrel = _preparedBarrel.Get();
  if (yard == nullptr || barrel == nullptr || !yard->CanAddCargo()) return;
  // Only a barrel still in preparation is handed over; one moved elsewhere is left alone.
  if (barrel->AssignedStorage() != preparationStorage.Get()) return;
  // Forget it first: adding it raises the yard's update, which calls this again.
  _preparedBarrel.Reset();
  if (!yard->Add(barrel)) _preparedBarrel = barrel;
}

}  // namespace FENK::Hub::Transit::Test
