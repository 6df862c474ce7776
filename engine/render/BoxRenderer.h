#pragma once
// A box of `size` (times the node's scale) centred on the node, turned with it; its faces are
// flat-shaded by the sun and only those facing the camera are drawn.
#include "engine/render/WorldRenderer.h"

namespace engine {

class BoxRenderer : public WorldRenderer {
 public:
  std::string TypeName() const override { return "BoxRenderer"; }
  glm::vec3 size{1.0f};
  // The top face's own colour (a roof); the renderer's colour when not set.
  bool hasTopColor = false;
  Color topColor;

  template <class V>
  void Fields(V& v) {
    v("size", size);
    v("color", color);
    v("layer", layer);
    v("sortingOrder", sortingOrder);
  }

  void Collect(const CameraView& view, WorldDrawList& list) override;
};

}  // namespace engine
