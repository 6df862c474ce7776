#pragma once
#include "engine/physics/Collider.h"
#include "engine/render/RenderFields.h"

namespace engine {

// A capsule standing on its node's up axis: `height` from end to end (at least 2 × `radius`).
class CapsuleCollider : public Collider {
 public:
  std::string TypeName() const override { return "CapsuleCollider"; }
  float radius = 0.5f;
  float height = 2.0f;

  template <class V>
  void Fields(V& v) {
    BaseFields(v);
    v("radius", radius);
    v("height", height);
  }
  ColliderShape Shape() const override;
};

}  // namespace engine
