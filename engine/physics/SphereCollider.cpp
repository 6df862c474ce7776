/*
 * Packs the current radius and centre, without node scaling, into a shape description.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

ColliderShape SphereCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Sphere;
  shape.radius = radius;
  shape.center = center;
  return shape;
}

}  // namespace engine
