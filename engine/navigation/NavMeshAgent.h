#pragma once
// Moves its node over the navigation mesh towards a destination, avoiding other agents. The
// crowd moves it in the fixed step; the node's position (and, with `updateRotation`, its
// heading) follow.
//   agent->SetDestination(storage->WorldPosition());
//   if (!agent->PathPending() && agent->RemainingDistance() <= agent->stoppingDistance) ...
#include <glm/glm.hpp>
#include <limits>

#include "engine/core/Component.h"
#include "engine/navigation/NavPathStatus.h"

namespace engine {

class NavigationWorld;

class NavMeshAgent : public Component {
 public:
  ~NavMeshAgent() override;
  std::string TypeName() const override { return "NavMeshAgent"; }

  float speed = 3.5f;           // world units per second at most
  float acceleration = 12.0f;   // units per second squared
  float angularSpeed = 360.0f;  // degrees per second of heading change
  float stoppingDistance = 0.3f;
  float radius = 0.5f;  // kept from other agents
  float height = 1.0f;
  bool avoidance = true;
  bool updateRotation = true;

  template <class V>
  void Fields(V& v) {
    v("speed", speed);
    v("acceleration", acceleration);
    v("angularSpeed", angularSpeed);
    v("stoppingDistance", stoppingDistance);
    v("radius", radius);
    v("height", height);
    v("avoidance", avoidance);
    v("updateRotation", updateRotation);
  }

  // Starts a drive to the nearest point of the mesh to `target`. Whether it can be reached is
  // known at once when the agent is on a mesh (PathStatus), else when it gets one.
  void SetDestination(const glm::vec3& target);
  void ResetPath();
  const glm::vec3& Destination() const { return _destination; }
  bool HasDestination() const { return _hasDestination; }
  // True until the crowd has planned the route to the latest destination.
  bool PathPending() const;
  NavPathStatus PathStatus() const { return _status; }
  // Along the planned route to the destination; infinite without a reachable destination.
  // Once within the stopping distance the agent brakes and stands there.
  float RemainingDistance() const;
  glm::vec3 Velocity() const;
  // Replaces the current velocity; the crowd steers on from it.
  void SetVelocity(const glm::vec3& velocity);
  // Held where it is (velocity zero) until Resume, which drives on to the destination.
  void Stop();
  void Resume();
  bool IsStopped() const { return _stopped; }
  // Drives with this velocity along the mesh, ignoring any destination, until Resume or a new
  // destination (used to keep rolling through a turn).
  void Drive(const glm::vec3& velocity);
  // Jumps to the mesh point nearest `position`; false when there is none in reach.
  bool Warp(const glm::vec3& position);
  // On a mesh and moved by the crowd.
  bool IsOnMesh() const { return _crowdIndex >= 0; }
  // Applies changed speed, acceleration, radius or avoidance.
  void RefreshParameters();

  static constexpr float INFINITE_DISTANCE = std::numeric_limits<float>::infinity();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavigationWorld;
  NavigationWorld* _world = nullptr;
  int _crowdIndex = -1;
  glm::vec3 _destination{0.0f};
  glm::vec3 _meshDestination{0.0f};
  bool _hasDestination = false;
  bool _stopped = false;
  bool _driving = false;
  glm::vec3 _driveVelocity{0.0f};
  NavPathStatus _status = NavPathStatus::None;
  // Within the stopping distance: the crowd's target is dropped so the agent brakes there
  // instead of creeping on to the exact point.
  bool _arrived = false;
};

}  // namespace engine
