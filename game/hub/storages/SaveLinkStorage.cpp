/*
 * Restores a linked storage from a count saved under a separate id and writes that count back on
 * request. Loading reads count and capacity from the storages model, then makes the units one by
 * one through the callback or, without one, from the default template. Saving is deferred to
 * Update.
 */
#include "game/hub/storages/SaveLinkStorage.h"

#include <algorithm>

#include "engine/assets/Template.h"
#include "engine/log/Log.h"
#include "framework/core/root/Varn.h"
#include "game/Game.h"
#include "game/economy/storages/StoragesController.h"
#include "game/hub/storages/CargoUnit.h"

namespace FENK::Hub::Transit {

void SaveLinkStorage::Start() {
  engine::Log::Info("SaveStorage area detected at " + GetNode()->Name() + " with id " + saveId);
}

void SaveLinkStorage::LoadState(std::function<void()> spawnAction) {
  // The callback is kept, so later loads without an argument use it too.
  SpawnSetupCallback = std::move(spawnAction);
  LoadState();
}

void SaveLinkStorage::LoadState() {
  Storage* storage = ingameStorage.Get();
  if (storage == nullptr || Game::Storages == nullptr) return;
  auto [count, capacity] = Game::Storages->GetState(saveId);
  // Set before any unit is made, because Add checks the capacity each time.
  if (!ignoreMaxCargo) storage->SetMaxCargo(capacity);
  if (count < 0) {
    engine::Log::Warning("Storage " + saveId + ": saved count " + std::to_string(count) +
                         " is negative; loaded as 0");
    count = 0;
  }
  engine::Log::Info("Loaded " + saveId + " with " + std::to_string(count));
  for (int i = 0; i < count; ++i) {
    if (SpawnSetupCallback) {
      SpawnSetupCallback();
    } else if (!defaultCargo.empty()) {
      engine::Node* copy = engine::Template::Instantiate(defaultCargo, storage->CargosHub());
      auto* unit = copy != nullptr ? copy->GetComponent<CargoUnit>() : nullptr;
      // Add also refuses until the linked storage is initialised, so a template load before that
      // stops at the first copy.
      if (unit == nullptr || !storage->Add(unit)) {
        engine::Object::Destroy(copy);
        break;  // the storage is full: the rest would be refused too
      }
    } else {
      VARN::Varn::LogWarning(GetNode()->Name() +
                             " SaveLinkStorage - trying to load a state with no callback or "
                             "default cargo to spawn the contents!");
    }
  }
}

void SaveLinkStorage::Update(const engine::FrameTime&) {
  if (!_saveUpdateNeeded) return;
  // Cleared before the checks below: a request that finds no storage or model is dropped, not
  // retried.
  _saveUpdateNeeded = false;
  Storage* storage = ingameStorage.Get();
  if (storage == nullptr || Game::Storages == nullptr) return;
  Game::Storages->SetCargoCount(saveId, storage->CargoCount());
  engine::Log::Info("Saved " + saveId + " with " + std::to_string(storage->CargoCount()));
}

}  // namespace FENK::Hub::Transit
