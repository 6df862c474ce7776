#pragma once
#include <glm/glm.hpp>

#include "engine/render/RenderFields.h"
#include "game/hub/storages/Storage.h"

namespace FENK::Hub::Transit {

// Slots in a grid of rows (along the hub's right axis), columns (along its forward axis) and
// layers (up), filled row by row and then layer by layer.
class RectangularStorage final : public Storage {
 public:
  std::string TypeName() const override { return "RectangularStorage"; }

  int rows = 2;
  int columns = 3;
  int layers = 1;
  int maximumCargo = 0;  // 0: rows x columns x layers
  // x: between rows, y: between layers, z: between columns.
  glm::vec3 spacePerSpot{0.55f, 0.5f, 0.55f};

  template <class V>
  void Fields(V& v) {
    v("startPoint", startPoint);
    v("storageId", storageId);
    v("loadedCargo", loadedCargo);
    v("dontLoadMaxCargo", dontLoadMaxCargo);
    v("rows", rows);
    v("columns", columns);
    v("layers", layers);
    v("maximumCargo", maximumCargo);
    v("spacePerSpot", spacePerSpot);
  }

  int Capacity() const override;
  glm::vec3 FindNextFreePosition() const override;
  // One layer more than needed when `count` fills whole layers; capacity becomes `count`.
  void SetMaxCargo(int count) override;
  // World position of slot `k` (0 is the first unit's).
  glm::vec3 SlotPosition(int k) const;

 protected:
  void Awake() override;
};

}  // namespace FENK::Hub::Transit
