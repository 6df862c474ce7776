#include "game/economy/storages/StoragesModel.h"

#include <algorithm>

namespace FENK {

void StoragesModel::RepairLoadedState(StoragesState& state, std::vector<std::string>& repairs) {
  // Storage ids are the scene's save ids, which the database does not list, so an id is never
  // unknown here; only a second record of one storage is dropped (the first is what it shows).
  std::vector<Storages::Storage> kept;
  for (auto& storage : state.Storages) {
    if (std::any_of(kept.begin(), kept.end(),
                    [&](const Storages::Storage& k) { return k.Id == storage.Id; })) {
      repairs.push_back("dropped a second record of \"" + storage.Id + "\"");
      continue;
    }
    kept.push_back(std::move(storage));
  }
  state.Storages = std::move(kept);
}

int32_t StoragesModel::GetCargoCount(const std::string& id) const {
  for (const auto& storage : State.Storages)
    if (storage.Id == id) return storage.CargoCount;
  return 0;
}

void StoragesModel::SetCargoCount(const std::string& id, int32_t count) {
  for (auto& storage : State.Storages) {
    if (storage.Id == id) {
      storage.CargoCount = count;
      return;
    }
  }
  State.Storages.push_back(Storages::Storage{id, count});
}

}  // namespace FENK
