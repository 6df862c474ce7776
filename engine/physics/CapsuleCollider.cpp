/*
 * Describes the capsule to PhysicsWorld unscaled; the world applies scale and the minimum height.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

ColliderShape CapsuleCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Capsule;
  shape.radius = radius;
  shape.height = height;
  shape.center = center;
  return shape;
}

}  // namespace engine
