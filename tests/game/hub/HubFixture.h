#pragma once
// Storages and barrels on a test world with the economy's test content and controllers.
#include <string>

#include "engine/core/Node.h"
#include "engine/platform/EngineComponents.h"
#include "game/EconomyFixture.h"
#include "game/GameComponents.h"
#include "game/hub/storages/FlyingBarrel.h"
#include "game/hub/storages/RectangularStorage.h"

namespace hub_test {

inline const char* const BARREL = "Templates/Transit/Barrel";

// Scene components are made by name from templates (the barrel) and scenes.
inline void RegisterComponents() {
  static const bool once = (engine::RegisterEngineComponents(), RegisterGameComponents(), true);
  (void)once;
}

// A storage on its own node at `at`, its slots in a grid under a child "Slots".
inline FENK::Hub::Transit::RectangularStorage* MakeStorage(engine::Node* parent,
                                                           const std::string& name, glm::vec3 at,
                                                           int rows, int columns,
                                                           const std::string& id = "",
                                                           int maximum = 0) {
  RegisterComponents();
  engine::Node* node = parent->CreateChild(name);
  node->localPosition = at;
  engine::Node* slots = node->CreateChild("Slots");
  auto* storage = node->AddComponent<FENK::Hub::Transit::RectangularStorage>();
  storage->startPoint = slots;
  storage->rows = rows;
  storage->columns = columns;
  storage->maximumCargo = maximum;
  storage->storageId = id;
  storage->loadedCargo = BARREL;
  storage->spacePerSpot = {0.5f, 0.5f, 0.5f};
  return storage;
}

inline FENK::Hub::Transit::FlyingBarrel* Barrel(FENK::Hub::Transit::CargoUnit* unit) {
  return dynamic_cast<FENK::Hub::Transit::FlyingBarrel*>(unit);
}

}  // namespace hub_test
