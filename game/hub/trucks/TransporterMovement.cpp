/*
 * Steers a truck in the fixed step: the traffic rule sets the speed, then an arrival or
 * unreachable path is reported, then a running U-turn rotates the node. The agent's speed is the
 * line's cruise speed times the share that traffic allows. Trucks find each other through a static
 * registry, joined in Start and left on destruction. Motion starts blocked, so the step does
 * nothing before UnblockMovement.
 */
#include "game/hub/trucks/TransporterMovement.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "game/hub/trucks/TruckTraffic.h"

namespace FENK::Hub::Transit {
namespace {

glm::vec3 Forward(const glm::quat& q) { return q * glm::vec3(0, 0, 1); }

// Held back and barely rolling: it counts as waiting.
constexpr float STUCK_SHARE = 0.1f;

TruckPose PoseOf(const TransporterMovement& truck, const engine::NavMeshAgent& agent) {
  const engine::Node& node = *truck.GetNode();
  const glm::vec3 at = node.WorldPosition();
  const glm::vec3 forward = Forward(node.WorldRotation());
  glm::vec2 heading(forward.x, forward.z);
  const float length = glm::length(heading);
  // A cab pointing almost straight up or down has no usable ground heading; +z stands in rather
  // than dividing by nearly zero.
  heading = length > 1e-4f ? heading / length : glm::vec2(0, 1);
  const glm::vec3 velocity = agent.Velocity();
  TruckPose pose{{at.x, at.z},
                 heading,
                 {velocity.x, velocity.z},
                 truck.CruiseSpeed(),
                 truck.IsInMotion() || truck.IsUTurn(),
                 truck.Priority()};
  // The remaining distance covers the approach to a storage, the last stop covers driving away
  // from it.
  pose.atStorage = agent.RemainingDistance() < TruckTraffic::STORAGE_REACH ||
                   glm::distance(at, truck.LastStop()) < TruckTraffic::STORAGE_REACH;
  return pose;
}

}  // namespace

std::vector<TransporterMovement*>& TransporterMovement::Registry() {
  static std::vector<TransporterMovement*> all;
  return all;
}

TransporterMovement::~TransporterMovement() { Leave(); }

void TransporterMovement::Start() {
  static int next = 0;
  // Numbers rise in Start order and are not reused, so two started trucks cannot tie and the one
  // started earlier goes first.
  _priority = ++next;
  Registry().push_back(this);
}

void TransporterMovement::OnDestroy() { Leave(); }

// Reached from both OnDestroy and the destructor; erasing a pointer that is no longer listed does
// nothing.
void TransporterMovement::Leave() { std::erase(Registry(), this); }

float TransporterMovement::CruiseSpeed() const {
  if (_cruiseSpeed >= 0) return _cruiseSpeed;
  const auto* agent = moveAgent.Get();
  return agent ? agent->speed : 0.0f;
}

void TransporterMovement::SetDestination(const glm::vec3& position) {
  if (auto* agent = moveAgent.Get()) agent->SetDestination(position);
  _navmeshInMotion = true;
}

void TransporterMovement::SetSpeed(float newSpeed) {
  auto* agent = moveAgent.Get();
  if (agent == nullptr) return;
  // Taken once, before the lines below overwrite them; a later call would read back raised values
  // and scale them again.
  if (_sceneAcceleration < 0) {
    _sceneAcceleration = agent->acceleration;
    _sceneAngularSpeed = agent->angularSpeed;
  }
  _cruiseSpeed = std::max(0.0f, newSpeed * AGENT_SPEED_NORMALIZER);
  agent->speed = _cruiseSpeed * _share;
  // With newSpeed 20 the cruise speed is 6, which needs an acceleration of 12. If the scene's was
  // 8, the angular speed grows by 12 / 8 = 1.5.
  agent->acceleration = std::max(_sceneAcceleration, _cruiseSpeed / SECONDS_TO_TOP_SPEED);
  // The cab turns as much quicker as the truck brakes and steers harder, so it points where
  // it drives.
  if (_sceneAcceleration > 0)
    agent->angularSpeed = _sceneAngularSpeed * agent->acceleration / _sceneAcceleration;
  agent->RefreshParameters();
}

void TransporterMovement::KeepTraffic(float dt) {
  auto* agent = moveAgent.Get();
  if (agent == nullptr || !agent->IsOnMesh()) return;
  // A truck of no line keeps its scene speed: taken once, before the traffic lowers it.
  if (_cruiseSpeed < 0) _cruiseSpeed = agent->speed;
  const float cruise = _cruiseSpeed;
  const bool moving = _navmeshInMotion || _isUTurn;
  float share = 1.0f;
  if (moving) {
    std::vector<TruckPose> others;
    for (TransporterMovement* other : Registry()) {
      if (other == this || other->GetEngine() != GetEngine() || !other->_motionAllowed) continue;
      const auto* otherAgent = other->moveAgent.Get();
      if (otherAgent == nullptr || !otherAgent->IsOnMesh()) continue;
      others.push_back(PoseOf(*other, *otherAgent));
    }
    share = TruckTraffic::SpeedShare(PoseOf(*this, *agent), others);
    // With steps of 0.02 s, about 40 steps of waiting start a release, and roughly the next 100
    // run at full share whatever the other trucks do.
    if (_release > 0) {
      _release -= dt;
      share = 1.0f;
    } else if (share < 1.0f && glm::length(agent->Velocity()) < STUCK_SHARE * cruise) {
      _waited += dt;
      if (_waited >= TruckTraffic::PATIENCE_SECONDS) {
        _waited = 0;
        _release = TruckTraffic::RELEASE_SECONDS;
      }
    } else {
      // Rolling at a tenth of the cruise speed or more restarts the count, so short waits do not
      // add up to a release.
      _waited = 0;
    }
  }
  _share = share;
  const float limit = cruise * share;
  if (agent->speed != limit) {
    agent->speed = limit;
    agent->RefreshParameters();
  }
  // The crowd would only ease off at its acceleration: held back, the truck brakes at once.
  const glm::vec3 velocity = agent->Velocity();
  // Scaling keeps the direction: a velocity of 6 under a limit of 3 is halved.
  const float speed = glm::length(velocity);
  if (speed > limit + 1e-4f) agent->SetVelocity(speed > 0 ? velocity * (limit / speed) : velocity);
}

void TransporterMovement::StartUTurn(engine::Node* nextDestination) {
  if (nextDestination == nullptr) return;
  _uTurnNextTarget = nextDestination;
  _isUTurn = true;
  if (auto* agent = moveAgent.Get()) {
    agent->Stop();
    // The turn sets the heading itself while the truck rolls on.
    agent->updateRotation = false;
  }
}

void TransporterMovement::StopUTurn(engine::Node* nextDestination) {
  _isUTurn = false;
  if (auto* agent = moveAgent.Get()) {
    agent->updateRotation = true;
    agent->Resume();
    // The new leg begins along the cab's heading, at the speed traffic currently allows.
    agent->SetVelocity(Forward(GetNode()->WorldRotation()) * agent->speed);
  }
  if (nextDestination != nullptr) SetDestination(nextDestination->WorldPosition());
}

void TransporterMovement::FixedUpdate(const engine::FrameTime& time) {
  if (!_motionAllowed) return;
  auto* agent = moveAgent.Get();
  if (agent == nullptr) return;
  KeepTraffic(time.deltaTime);
  if (_navmeshInMotion) {
    if (agent->PathStatus() == engine::NavPathStatus::Unreachable) {
      // Cleared before the event, because a handler may call SetDestination, and clearing
      // afterwards would lose that new trip.
      _navmeshInMotion = false;
      OnDestinationUnreachable.Invoke();
    } else if (!agent->PathPending() && agent->RemainingDistance() <= agent->stoppingDistance) {
      _navmeshInMotion = false;
      _lastStop = GetNode()->WorldPosition();
      OnDestinationReached.Invoke();
    }
  }
  // Checked after the events, so a turn begun by an arrival handler takes its first step at once.
  if (!_isUTurn) return;
  engine::Node* next = _uTurnNextTarget.Get();
  if (next == nullptr) {
    StopUTurn(nullptr);
    return;
  }
  engine::Node* node = GetNode();
  glm::vec3 to = next->WorldPosition() - node->WorldPosition();
  to.y = 0;
  if (glm::length(to) < 1e-3f) {
    StopUTurn(next);
    return;
  }
  glm::quat target = glm::angleAxis(std::atan2(to.x, to.z), glm::vec3(0, 1, 0));
  // At a sharpness of 0.12, a turn of 90 degrees takes 10.8 in the first step and about 9.5 in the
  // next, easing towards the target.
  glm::quat turned = glm::slerp(node->WorldRotation(), target, uTurnSharpness);
  engine::Node* parent = node->Parent();
  // The turn is worked out in world space, so the parent's rotation is taken off before storing it
  // as local.
  node->localRotation = parent ? glm::inverse(parent->WorldRotation()) * turned : turned;
  // The dot product is the cosine of half the angle left, so the turn ends within about 10
  // degrees. The absolute value is needed because a quaternion and its negative are the same
  // rotation.
  if (std::abs(glm::dot(target, turned)) > 0.996f) {
    StopUTurn(next);
  } else {
    // Rolling on through the turn, held on the roads by the agent.
    agent->Drive(Forward(turned) * agent->speed);
  }
}

}  // namespace FENK::Hub::Transit
