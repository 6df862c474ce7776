/*
 * Keeps an ordered list of cargo units, hands them between storages through their reassignment
 * event, and persists just the count. Initialize opens the storage and rebuilds its units from a
 * template; until then it reads as empty and refuses cargo. Add makes the unit switch to this
 * storage, which removes it from the old one, and then listens for its next switch. Content
 * changes raise OnStorageUpdated, while saving needs a separate request that Update carries out.
 */
#include "game/hub/storages/Storage.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/log/Log.h"
#include "framework/core/root/Varn.h"
#include "game/Game.h"
#include "game/economy/storages/StoragesController.h"
#include "game/hub/HubContentCheck.h"
#include "game/hub/storages/CargoUnit.h"

namespace FENK::Hub::Transit {

Storage::~Storage() = default;

int Storage::CargoCount() const { return _isInit ? static_cast<int>(cargo.size()) : 0; }

bool Storage::CanAddCargo() const { return _isInit && CargoCount() < Capacity(); }

engine::Node* Storage::CargosHub() const {
  if (engine::Node* hub = startPoint.Get()) return hub;
  return GetNode();
}

bool Storage::Add(CargoUnit* target) {
  if (target == nullptr || !CanAddCargo()) return false;
  // The unit's old storage drops it inside this call, before it is appended here.
  if (!target->SetStorage(this)) return false;
  // From here on the unit's next reassignment calls Remove on this storage, which takes it off the
  // list and ends the subscription.
  target->OnTransportableReassigned.Add(this, &Storage::Remove);
  cargo.push_back(target);
  NotifyStorageUpdate();
  return true;
}

void Storage::Remove(CargoUnit* target) {
  if (!_isInit) return;
  auto it = std::find(cargo.begin(), cargo.end(), target);
  if (it == cargo.end()) return;
  cargo.erase(it);
  target->OnTransportableReassigned.Remove(this, &Storage::Remove);
  NotifyStorageUpdate();
}

CargoUnit* Storage::GetRemovableCargo() const {
  if (!_isInit || cargo.empty()) return nullptr;
  // Last in, first out: taking the top unit leaves the others at their index in the list.
  return cargo.back();
}

void Storage::Awake() {
  // An empty id is accepted: such a storage works normally, but SaveState and LoadState do nothing
  // for it.
  if (!storageId.empty() && !Hub::HubContentCheck::IsKnownStorageId(storageId)) {
    Hub::HubContentCheck::Refuse(*GetNode(), "storage", storageId,
                                 "the storages database has no such storage and no transport "
                                 "has that id");
    _skipped = true;
  }
}

void Storage::Initialize() {
  if (_isInit || _skipped) return;
  // Must be set before LoadState, because Add refuses units while this is false and nothing would
  // be restored.
  _isInit = true;
  LoadState();
  NotifyStorageUpdate();
}

CargoUnit* Storage::AddDefaultBarrel() {
  if (loadedCargo.empty()) return nullptr;
  std::string error;
  engine::Node* copy = engine::Template::Instantiate(loadedCargo, CargosHub(), &error);
  if (copy == nullptr) {
    engine::Log::Error("Storage " + storageId + " at " + GetNode()->Name() +
                       ": cannot make a barrel from \"" + loadedCargo + "\": " + error);
    return nullptr;
  }
  auto* unit = copy->GetComponent<CargoUnit>();
  if (unit == nullptr || !Add(unit)) {
    if (unit == nullptr)
      engine::Log::Error("Storage " + storageId + ": template \"" + loadedCargo +
                         "\" carries no cargo unit");
    // The copy already hangs under the hub, so keeping it would leave a node there that the list
    // does not count.
    engine::Object::Destroy(copy);
    return nullptr;
  }
  return unit;
}

void Storage::SaveState() {
  if (storageId.empty() || Game::Storages == nullptr) return;
  Game::Storages->SetCargoCount(storageId, CargoCount());
  engine::Log::Info("Saved " + storageId + " with " + std::to_string(CargoCount()));
}

void Storage::LoadState() {
  if (storageId.empty() || Game::Storages == nullptr) return;
  auto [count, capacity] = Game::Storages->GetState(storageId);
  // Done before Capacity is read, so the clamp uses the saved capacity: with a limit of 6, a count
  // of 9 becomes 6 and -2 becomes 0.
  if (!dontLoadMaxCargo) SetMaxCargo(capacity);
  // A damaged or hand-edited record must not spawn a pile of barrels or a negative loop.
  int limit = Capacity();
  if (count < 0 || count > limit) {
    int clamped = std::clamp(count, 0, limit);
    engine::Log::Warning("Storage " + storageId + ": saved count " + std::to_string(count) +
                         " is outside 0.." + std::to_string(limit) + "; loaded as " +
                         std::to_string(clamped));
    count = clamped;
  }
  engine::Log::Info("Loaded " + storageId + " with " + std::to_string(count));
  if (loadedCargo.empty()) {
    VARN::Varn::LogWarning("Did not instantiate loaded cargo in " + GetNode()->Name() +
                           " with id " + storageId +
                           ": missing Loaded Cargo (the storage has no template to restore "
                           "its barrels from)");
    return;
  }
  for (int i = 0; i < count; ++i)
    if (AddDefaultBarrel() == nullptr) break;
}

void Storage::Update(const engine::FrameTime&) {
  if (!_saveUpdateNeeded) return;
  _saveUpdateNeeded = false;
  SaveState();
}

void Storage::OnDestroy() {
  // Units may outlive this storage, and a later reassignment must not call into it.
  for (CargoUnit* unit : cargo) unit->OnTransportableReassigned.Remove(this, &Storage::Remove);
  cargo.clear();
}

}  // namespace FENK::Hub::Transit
