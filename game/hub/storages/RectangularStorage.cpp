/*
 * Maps a running unit index onto a grid of world positions and derives the capacity from the grid
 * unless an explicit maximum is set.
 */
#include "game/hub/storages/RectangularStorage.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace FENK::Hub::Transit {

void RectangularStorage::Awake() {
  Storage::Awake();
  // A grid without slots would divide by zero when it is laid out.
  if (rows < 1 || columns < 1) {
    engine::Log::Warning("Storage " + storageId + " at " + GetNode()->Name() + ": a grid of " +
                         std::to_string(rows) + " x " + std::to_string(columns) +
                         " has no slots; using 1 x 1");
    rows = std::max(rows, 1);
    columns = std::max(columns, 1);
  }
  layers = std::max(layers, 1);
  maximumCargo = std::max(maximumCargo, 0);
}

int RectangularStorage::Capacity() const {
  // Zero means no explicit limit: a 2 x 3 grid of one layer then holds 6.
  return maximumCargo != 0 ? maximumCargo : rows * columns * layers;
}

void RectangularStorage::SetMaxCargo(int count) {
  count = std::max(count, 0);
  layers = count / std::max(rows * columns, 1) + 1;
  maximumCargo = count;
}

glm::vec3 RectangularStorage::SlotPosition(int k) const {
  const int cols = std::max(columns, 1);
  const int per = std::max(rows, 1) * cols;
  // With 2 rows and 3 columns, k = 10 gives layer 1 and i = 4, hence column 1 and row 1.
  const int layer = k / per;
  const int i = k % per;
  const int column = i % cols;
  const int row = i / cols;
  const engine::Node* hub = CargosHub();
  glm::mat4 world = hub->WorldMatrix();
  // Normalizing drops the hub's scale, so spacePerSpot is measured in world units.
  glm::vec3 right = glm::normalize(glm::vec3(world[0]));
  glm::vec3 up = glm::normalize(glm::vec3(world[1]));
  glm::vec3 forward = glm::normalize(glm::vec3(world[2]));
  return glm::vec3(world[3]) + up * spacePerSpot.y * float(layer) +
         forward * spacePerSpot.z * float(column) + right * spacePerSpot.x * float(row);
}

// Slots count from 0, so the current count is the index of the next one.
glm::vec3 RectangularStorage::FindNextFreePosition() const { return SlotPosition(CargoCount()); }

}  // namespace FENK::Hub::Transit
