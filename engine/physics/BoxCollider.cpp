/*
 * Describes the box to PhysicsWorld with unscaled values; the world applies the node's scale.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

ColliderShape BoxCollider::Shape() const {
  ColliderShape shape;
  shape.kind = ColliderShape::Kind::Box;
  shape.size = size;
  shape.center = center;
  return shape;
}

}  // namespace engine
