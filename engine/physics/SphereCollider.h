#pragma once
#include "engine/physics/Collider.h"
#include "engine/render/RenderFields.h"

namespace engine {

// A sphere of `radius` around `center`; a node scaled unevenly scales it by its largest axis.
class SphereCollider : public Collider {
 public:
  std::string TypeName() const override { return "SphereCollider"; }
  float radius = 0.5f;

  template <class V>
  void Fields(V& v) {
    BaseFields(v);
    v("radius", radius);
  }
  ColliderShape Shape() const override;
};

}  // namespace engine
