#pragma once
#include "engine/physics/Collider.h"
#include "engine/render/RenderFields.h"

namespace engine {

// A box of `size` centred on `center`, turned and scaled with its node.
class BoxCollider : public Collider {
 public:
  std::string TypeName() const override { return "BoxCollider"; }
  glm::vec3 size{1.0f};

  template <class V>
  void Fields(V& v) {
    BaseFields(v);
    v("size", size);
  }
  ColliderShape Shape() const override;
};

}  // namespace engine
