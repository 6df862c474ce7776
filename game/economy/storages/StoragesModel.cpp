#include "game/economy/storages/StoragesModel.h"

namespace FENK {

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
