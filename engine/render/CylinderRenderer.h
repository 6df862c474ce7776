#pragma once
// An upright cylinder (tanks, barrels on the ground, tree trunks): `radius` and `height` times
// the node's scale, standing on the node's position, with `sides` flat facets so it keeps the
// low-poly look.
#include "engine/render/WorldRenderer.h"

namespace engine {

class CylinderRenderer : public WorldRenderer {
 public:
  std::string TypeName() const override { return "CylinderRenderer"; }
  float radius = 0.5f;
  float height = 1.0f;
  int sides = 14;
  bool hasTopColor = false;
  Color topColor;

  template <class V>
  void Fields(V& v) {
    v("radius", radius);
    v("height", height);
    v("sides", sides);
    v("color", color);
    v("layer", layer);
    v("sortingOrder", sortingOrder);
  }

  void Collect(const CameraView& view, WorldDrawList& list) override;
};

}  // namespace engine
