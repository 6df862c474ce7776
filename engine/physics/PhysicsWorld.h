#pragma once
// The collision world of one engine (Bullet's collision world; no rigid-body dynamics). Reach
// it with `engine.OwnedSystem<PhysicsWorld>()`. Colliders join it while enabled. Every fixed
// step, after the components' FixedUpdate, it reads the colliders' node transforms, finds the
// overlaps and raises the trigger enter and exit events.
#include <glm/glm.hpp>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Camera;
class Collider;

class PhysicsWorld : public EngineSystem {
 public:
  PhysicsWorld();
  ~PhysicsWorld() override;

  void FixedStep(Engine&, const FrameTime&) override { Step(); }
  // Brings the world up to date with the nodes and delivers the trigger events.
  void Step();

  // The nearest collider the ray meets within `maxDistance` (triggers included); with
  // `clickableOnly` other colliders neither count nor block.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction,
                                    float maxDistance, bool clickableOnly = false);
  // The nearest clickable collider under a target pixel of `camera` (a tap).
  std::optional<RaycastHit> RaycastFromCamera(const Camera& camera, const glm::vec2& screen);

  size_t ColliderCount() const;
  // Pairs overlapping after the last step in which at least one side is a trigger.
  size_t TriggerPairCount() const;

 private:
  friend class Collider;
  void Add(Collider* collider);
  void Remove(Collider* collider);
  void Sync();

  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
