/*
 * Copies a cargo template under a storage's cargo hub and gives the copy's unit to that storage,
 * so a caller gets either a stored unit or null.
 */
#include "game/hub/stations/StationCargo.h"

#include "engine/assets/Template.h"
#include "engine/log/Log.h"
#include "game/hub/storages/CargoUnit.h"
#include "game/hub/storages/Storage.h"

namespace FENK::Hub::Transit {

CargoUnit* StationCargo::Make(const std::string& cargoTemplate, Storage* storage) {
  if (storage == nullptr || cargoTemplate.empty()) return nullptr;
  std::string error;
  engine::Node* copy = engine::Template::Instantiate(cargoTemplate, storage->CargosHub(), &error);
  if (copy == nullptr) {
    engine::Log::Error("cannot make a barrel from \"" + cargoTemplate + "\": " + error);
    return nullptr;
  }
  auto* unit = copy->GetComponent<CargoUnit>();
  // The copy is already in the scene here, so one without a CargoUnit, or one the storage refuses,
  // has to be destroyed or it would stay behind uncounted.
  if (unit == nullptr || !storage->Add(unit)) {
    engine::Object::Destroy(copy);
    return nullptr;
  }
  return unit;
}

}  // namespace FENK::Hub::Transit
