/*
 * Steers one node through the Detour crowd held by NavigationWorld. Requests are first stored in
 * the agent's own fields and then passed on if there is a world or crowd place to take them, so a
 * destination set early is kept. This code only reads _world and _crowdIndex; a null world or a
 * negative index means there is no crowd agent to touch, and the methods check for that before
 * they reach into the crowd.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourCrowd.h>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/navigation/NavigationWorld.h"

namespace engine {

NavMeshAgent::~NavMeshAgent() {
  // The world was handed this raw pointer in OnEnable, so it must drop it before the agent is
  // gone.
  if (_world != nullptr) _world->Remove(this);
}

void NavMeshAgent::OnEnable() {
  if (Engine* engine = GetEngine()) engine->OwnedSystem<NavigationWorld>().Add(this);
}

void NavMeshAgent::OnDisable() {
  if (_world != nullptr) _world->Remove(this);
}

void NavMeshAgent::SetDestination(const glm::vec3& target) {
  _destination = target;
  _meshDestination = target;
  _hasDestination = true;
  _driving = false;
  _arrived = false;
  // With a destination set, None makes PathPending return true until another status replaces it.
  _status = NavPathStatus::None;
  if (_world != nullptr) _world->Request(*this);
}

void NavMeshAgent::ResetPath() {
  _hasDestination = false;
  _status = NavPathStatus::None;
  if (_world != nullptr && _crowdIndex >= 0) _world->_crowd->resetMoveTarget(_crowdIndex);
}

bool NavMeshAgent::PathPending() const {
  if (!_hasDestination || _status == NavPathStatus::Unreachable) return false;
  if (_crowdIndex < 0 || _status == NavPathStatus::None) return true;
  // Stop drops the crowd's target and Drive replaces it with a velocity, so its target state no
  // longer tells anything about the destination.
  if (_stopped || _driving) return false;
  unsigned char state = _world->_crowd->getAgent(_crowdIndex)->targetState;
  return state == DT_CROWDAGENT_TARGET_REQUESTING ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
         state == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavMeshAgent::RemainingDistance() const {
  if (!_hasDestination || _status != NavPathStatus::Complete || _crowdIndex < 0)
    return INFINITE_DISTANCE;
  const dtCrowdAgent* ag = _world->_crowd->getAgent(_crowdIndex);
  // The crowd's target is dropped on arrival, so its corners no longer describe the route; the
  // straight distance is used.
  if (_arrived) return dtVdist(ag->npos, &_meshDestination.x);
  const float* at = ag->npos;
  // Sums the legs from corner to corner: from (0,0,0) over (3,0,0) to a final corner (3,0,4) gives
  // 3 + 4 = 7. If that last corner is not the route's end and the destination is (3,0,10), the
  // straight 6 is added, giving 13.
  float length = 0;
  for (int i = 0; i < ag->ncorners; ++i) {
    length += dtVdist(at, &ag->cornerVerts[3 * i]);
    at = &ag->cornerVerts[3 * i];
  }
  // Corners reach only a few turns ahead; beyond the last one count the straight rest.
  if (ag->ncorners == 0 || !(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
    length += dtVdist(at, &_meshDestination.x);
  return length;
}

glm::vec3 NavMeshAgent::Velocity() const {
  if (_crowdIndex < 0) return glm::vec3(0.0f);
  const float* v = _world->_crowd->getAgent(_crowdIndex)->vel;
  return {v[0], v[1], v[2]};
}

void NavMeshAgent::SetVelocity(const glm::vec3& velocity) {
  if (_crowdIndex < 0) return;
  dtCrowdAgent* ag = _world->_crowd->getEditableAgent(_crowdIndex);
  // Detour accelerates vel towards nvel, so both are set to keep the old steering from pulling
  // against the new velocity.
  dtVcopy(ag->vel, &velocity.x);
  dtVcopy(ag->nvel, &velocity.x);
}

void NavMeshAgent::Stop() {
  _stopped = true;
  _driving = false;
  if (_crowdIndex < 0) return;
  // _hasDestination stays set, which is what lets Resume request the route again.
  _world->_crowd->resetMoveTarget(_crowdIndex);
  SetVelocity(glm::vec3(0.0f));
}

void NavMeshAgent::Resume() {
  _stopped = false;
  _driving = false;
  _arrived = false;
  if (_world != nullptr && _hasDestination) {
    _world->Request(*this);
  } else if (_world != nullptr && _crowdIndex >= 0) {
    // With no destination to return to, this ends a velocity set by Drive.
    _world->_crowd->resetMoveTarget(_crowdIndex);
  }
}

void NavMeshAgent::Drive(const glm::vec3& velocity) {
  _driving = true;
  _stopped = false;
  // Kept so that Warp can issue the same drive again after placing the agent.
  _driveVelocity = velocity;
  if (_crowdIndex >= 0) _world->_crowd->requestMoveVelocity(_crowdIndex, &velocity.x);
}

bool NavMeshAgent::Warp(const glm::vec3& position) {
  if (_world == nullptr || !_world->HasMesh()) {
    GetNode()->SetWorldPosition(position);
    return false;
  }
  // With no mesh point in reach the node stays where it was, unlike the case without a mesh above,
  // where it moves but false is returned too.
  auto at = _world->NearestPoint(position);
  if (!at) return false;
  _world->Unplace(*this);
  GetNode()->SetWorldPosition(*at);
  // The node has already moved by now, so a false from here does not mean it stayed put.
  if (!_world->Place(*this)) return false;
  if (_driving) {
    Drive(_driveVelocity);
  } else if (_hasDestination) {
    _world->Request(*this);
  }
  return true;
}

void NavMeshAgent::RefreshParameters() {
  if (_world != nullptr) _world->UpdateParameters(*this);
}

}  // namespace engine
