#include "game/hub/trucks/TransporterMovement.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace FENK::Hub::Transit {
namespace {

glm::vec3 Forward(const glm::quat& q) { return q * glm::vec3(0, 0, 1); }

}  // namespace

void TransporterMovement::SetDestination(const glm::vec3& position) {
  if (auto* agent = moveAgent.Get()) agent->SetDestination(position);
  _navmeshInMotion = true;
}

void TransporterMovement::SetSpeed(float newSpeed) {
  auto* agent = moveAgent.Get();
  if (agent == nullptr) return;
  agent->speed = newSpeed * AGENT_SPEED_NORMALIZER;
  agent->RefreshParameters();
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
    agent->SetVelocity(Forward(GetNode()->WorldRotation()) * agent->speed);
  }
  if (nextDestination != nullptr) SetDestination(nextDestination->WorldPosition());
}

void TransporterMovement::FixedUpdate(const engine::FrameTime&) {
  if (!_motionAllowed) return;
  auto* agent = moveAgent.Get();
  if (agent == nullptr) return;
  if (_navmeshInMotion) {
    if (agent->PathStatus() == engine::NavPathStatus::Unreachable) {
      _navmeshInMotion = false;
      OnDestinationUnreachable.Invoke();
    } else if (!agent->PathPending() && agent->RemainingDistance() <= agent->stoppingDistance) {
      _navmeshInMotion = false;
      OnDestinationReached.Invoke();
    }
  }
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
  glm::quat turned = glm::slerp(node->WorldRotation(), target, uTurnSharpness);
  engine::Node* parent = node->Parent();
  node->localRotation = parent ? glm::inverse(parent->WorldRotation()) * turned : turned;
  if (std::abs(glm::dot(target, turned)) > 0.996f) {
    StopUTurn(next);
  } else {
    // Rolling on through the turn, held on the roads by the agent.
    agent->Drive(Forward(turned) * agent->speed);
  }
}

}  // namespace FENK::Hub::Transit
