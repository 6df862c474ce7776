#pragma once

namespace engine {

// Registers the component types of the world renderer (Camera, BoxRenderer, CylinderRenderer,
// QuadRenderer, SpriteRenderer), of audio (AudioSource), of collision (BoxCollider,
// SphereCollider, CapsuleCollider) and of navigation (NavMeshSurface, NavMeshSource,
// NavMeshAgent) so scene and template files can name them. Safe to call more than once;
// RunLoop calls it before loading a scene.
void RegisterEngineComponents();

}  // namespace engine
