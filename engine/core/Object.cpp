/*
 * Gives each object a shared handle that is cleared on deletion, so a Ref that outlives the object
 * reads empty.
 */
#include "engine/core/Object.h"

namespace engine {

Object::Object() : _handle(std::make_shared<ObjectHandle>()) { _handle->object = this; }

Object::~Object() { _handle->object = nullptr; }

void Object::Destroy(Object* object) {
  if (object == nullptr || object->_destroyed) return;
  object->MarkDestroyed();
}

}  // namespace engine
