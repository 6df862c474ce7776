#pragma once
// A flat rectangle lying on the ground (grass, yards, roads, markings): `size` x by z times the
// node's scale, centred on the node and turned with it about the vertical. Ground: it is kept
// in the camera's cached ground image, so it costs nothing per frame until it changes; call
// SetColor / MarkGroundChanged after changing it.
#include "engine/render/WorldRenderer.h"

namespace engine {

class QuadRenderer : public WorldRenderer {
 public:
  QuadRenderer() { sortingOrder = -100; }
  std::string TypeName() const override { return "QuadRenderer"; }
  glm::vec2 size{1.0f};
  float cornerRadius = 0;  // world units; rounded yards and islands

  template <class V>
  void Fields(V& v) {
    v("width", size.x);
    v("length", size.y);
    v("cornerRadius", cornerRadius);
    v("color", color);
    v("layer", layer);
    v("sortingOrder", sortingOrder);
  }

  bool IsGround() const override { return true; }
  void Collect(const CameraView& view, WorldDrawList& list) override;
};

}  // namespace engine
