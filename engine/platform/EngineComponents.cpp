/*
 * Ties the engine's built-in component classes to text names in the ComponentRegistry, through one
 * function to be run before content that uses those names is loaded. The function keeps no state
 * of its own; what it does lives on in the registry.
 */
#include "engine/platform/EngineComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshSource.h"
#include "engine/navigation/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BoxRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/CylinderRenderer.h"
#include "engine/render/QuadRenderer.h"
#include "engine/render/RenderFields.h"
#include "engine/render/SpriteRenderer.h"
// Colour and 2-vector fields are read as the UI's are (one notation for all content files).
#include "engine/ui/UiFields.h"

namespace engine {

// The class and the string are given separately: renaming a class leaves the string alone, while
// changing a string cuts off the scene and template files that still use the old one. A further
// component type needs both its header above and a line here.
void RegisterEngineComponents() {
  ComponentRegistry::Register<Camera>("Camera");
  ComponentRegistry::Register<BoxRenderer>("BoxRenderer");
  ComponentRegistry::Register<CylinderRenderer>("CylinderRenderer");
  ComponentRegistry::Register<QuadRenderer>("QuadRenderer");
  ComponentRegistry::Register<SpriteRenderer>("SpriteRenderer");
  ComponentRegistry::Register<AudioSource>("AudioSource");
  ComponentRegistry::Register<BoxCollider>("BoxCollider");
  ComponentRegistry::Register<SphereCollider>("SphereCollider");
  ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
  ComponentRegistry::Register<NavMeshSurface>("NavMeshSurface");
  ComponentRegistry::Register<NavMeshSource>("NavMeshSource");
  ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent");
}

}  // namespace engine
