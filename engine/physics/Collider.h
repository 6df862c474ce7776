#pragma once
// A collision volume on a node, following the node's world transform (position, rotation and
// scale). Collision only: nothing pushes anything. A trigger reports the volumes that start and
// stop overlapping it; a clickable collider is what a tap ray cast finds.
//   auto* area = node->AddComponent<BoxCollider>();
//   area->isTrigger = true;
//   area->OnTriggerEnter.Add(this, &Truck::OnEnter);
// Static colliders (the default) are tested only against kinematic ones: mark whatever moves
// (a truck) kinematic, so two resting buildings never cost a test.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class PhysicsWorld;

// What a collider's volume is, in its node's space before scaling.
struct ColliderShape {
  enum class Kind { Box, Sphere, Capsule } kind = Kind::Box;
  glm::vec3 size{1.0f};  // box edges
  float radius = 0.5f;   // sphere and capsule
  float height = 2.0f;   // capsule, end to end along the node's up axis
  glm::vec3 center{0.0f};
  bool operator==(const ColliderShape&) const = default;
};

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger = false;
  bool isKinematic = false;
  bool clickable = false;
  glm::vec3 center{0.0f};

  // Raised in the fixed step after the one in which the overlap began or ended, with the other
  // collider. Only pairs in which at least one side is a trigger are reported. A collider that
  // is disabled or destroyed leaves its overlaps without an exit.
  Event<Collider*> OnTriggerEnter;
  Event<Collider*> OnTriggerExit;

  virtual ColliderShape Shape() const = 0;

  template <class V>
  void BaseFields(V& v) {
    v("isTrigger", isTrigger);
    v("isKinematic", isKinematic);
    v("clickable", clickable);
    v("center", center);
  }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;
  PhysicsWorld* _world = nullptr;
  int _slot = -1;  // index in the world's table while registered
};

}  // namespace engine
