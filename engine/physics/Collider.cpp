/*
 * Registers the collider with the engine's PhysicsWorld while enabled. The destructor unregisters
 * too, since the world keeps a raw pointer.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

Collider::~Collider() {
  if (_world != nullptr) _world->Remove(this);
}

void Collider::OnEnable() {
  if (Engine* engine = GetEngine()) engine->OwnedSystem<PhysicsWorld>().Add(this);
}

void Collider::OnDisable() {
  if (_world != nullptr) _world->Remove(this);
}

}  // namespace engine
