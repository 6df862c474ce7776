/*
 * Converts barrels arriving in a storage into a saved integer charge that others can spend. Start
 * loads and limits the charge, then storage updates count new barrels, and Update removes them
 * once they are no longer flying. The _consumed list links the two steps: it marks barrels that
 * are counted but still present.
 */
#include "game/hub/stations/TestGasTank.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/Game.h"
#include "game/economy/storages/StoragesController.h"
#include "game/hub/HubContentCheck.h"
#include "game/hub/storages/FlyingBarrel.h"

namespace FENK::Hub::Transit::Test {

void TestGasTank::Awake() {
  // An empty id passes this check; Save then writes nothing.
  if (!saveId.empty() && !HubContentCheck::IsKnownStorageId(saveId)) {
    HubContentCheck::Refuse(*GetNode(), "gas tank", saveId,
                            "the storages database has no such storage");
    _skipped = true;
  }
}

void TestGasTank::Start() {
  if (_skipped || Game::Storages == nullptr) return;
  auto [charge, capacity] = Game::Storages->GetState(saveId);
  // A negative capacity becomes 0, which keeps the clamp range valid. With capacity 5, a saved
  // charge of 8 loads as 5 and one of -2 as 0.
  _chargeMax = std::max(capacity, 0);
  if (charge < 0 || charge > _chargeMax) {
    int clamped = std::clamp(charge, 0, _chargeMax);
    engine::Log::Warning("Gas tank " + saveId + ": saved charge " + std::to_string(charge) +
                         " is outside 0.." + std::to_string(_chargeMax) + "; loaded as " +
                         std::to_string(clamped));
    charge = clamped;
  }
  _chargeCurrent = charge;
  if (Storage* storage = ownStorage.Get()) {
    // Subscribed before Initialize and after the charge is loaded, so barrels the storage brings
    // in are counted on top of the saved charge.
    storage->OnStorageUpdated.Add(this, &TestGasTank::OnStorageChanged);
    _subscribed = storage;
    storage->Initialize();
  }
}

void TestGasTank::OnDestroy() {
  if (Storage* storage = _subscribed.Get())
    storage->OnStorageUpdated.Remove(this, &TestGasTank::OnStorageChanged);
}

void TestGasTank::OnStorageChanged() {
  Storage* storage = ownStorage.Get();
  if (storage == nullptr) return;
  bool changed = false;
  for (CargoUnit* unit : storage->Cargo()) {
    // Each update walks the whole storage, and a counted barrel stays listed until it is gone, so
    // without this check it would be charged again.
    bool counted = std::any_of(_consumed.begin(), _consumed.end(),
                               [unit](const auto& ref) { return ref.Get() == unit; });
    if (counted || unit->IsDestroyed()) continue;
    _consumed.emplace_back(unit);
    // At 9 of 10 with two new barrels, the first raises the charge to 10 and the second is only
    // marked for removal; one save and one event follow.
    if (_chargeCurrent < _chargeMax) {
      ++_chargeCurrent;
      changed = true;
    }
  }
  // Raised after the loop, so a listener that spends charge cannot make room halfway through the
  // count.
  if (changed) {
    Save();
    OnChargeChanged.Invoke();
  }
}

void TestGasTank::Update(const engine::FrameTime&) {
  // A delivered barrel is already charged; it disappears into the tank once it has landed.
  for (auto& ref : _consumed) {
    CargoUnit* unit = ref.Get();
    if (unit == nullptr) continue;
    auto* barrel = dynamic_cast<FlyingBarrel*>(unit);
    // Cargo that is not a FlyingBarrel has no landing to wait for and goes at once.
    if (barrel == nullptr || !barrel->IsFlying()) engine::Object::Destroy(unit->GetNode());
  }
  // Entries go only when their unit no longer exists; dropping them at Destroy would let a still
  // listed barrel look new.
  std::erase_if(_consumed, [](const auto& ref) { return !ref; });
}

bool TestGasTank::SpendCharge() {
  if (_chargeCurrent <= 0) return false;
  --_chargeCurrent;
  Save();
  OnChargeChanged.Invoke();
  return true;
}

void TestGasTank::Save() {
  if (Game::Storages != nullptr && !saveId.empty())
    Game::Storages->SetCargoCount(saveId, _chargeCurrent);
}

}  // namespace FENK::Hub::Transit::Test
