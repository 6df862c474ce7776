/*
 * Owns the storage counts and publishes itself as Game::Storages once they are loaded. Writes go
 * straight to the model, which checks them, while GetState pairs a stored count with the capacity
 * found for the id.
 */
#include "game/economy/storages/StoragesController.h"

#include "framework/core/root/Varn.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/storages/StoragesModel.h"
#include "game/economy/transport/TransportController.h"

namespace FENK {

StoragesController::StoragesController() : _storagesModel(std::make_unique<StoragesModel>()) {}

StoragesController::~StoragesController() {
  if (Game::Storages == this) Game::Storages = nullptr;
}

const IStorages& StoragesController::Model() const { return *_storagesModel; }

void StoragesController::Awake() {
  _storagesModel->Init();
  Game::Storages = this;
}

void StoragesController::OnDestroy() {
  if (Game::Storages == this) Game::Storages = nullptr;
}

void StoragesController::SetCargoCount(const std::string& id, int32_t count) {
  _storagesModel->SetCargoCount(id, count);
}

std::pair<int32_t, int32_t> StoragesController::GetState(const std::string& id) const {
  const int32_t count = _storagesModel->GetCargoCount(id);
  if (const Storage* storage = Databases::Infrastructure().GetStorage(id))
    return {count, storage->Capacity};
  // Reached only for ids the database lacks, so what KnownCapacity can add here is the capacity of
  // a hired transport; nullopt leads to the default of 6.
  if (std::optional<int32_t> capacity = StoragesModel::KnownCapacity(id)) return {count, *capacity};
  VARN::Varn::LogWarning("Not found object " + id + ". Capacity set default");
  return {count, DEFAULT_CAPACITY};
}

}  // namespace FENK
