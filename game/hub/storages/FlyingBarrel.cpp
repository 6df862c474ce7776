#include "game/hub/storages/FlyingBarrel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/hub/storages/Storage.h"

namespace FENK::Hub::Transit {
namespace {

double GameNow() {
  engine::Engine* engine = engine::Engine::Current();
  return engine != nullptr ? engine->Time().time : 0.0;
}

glm::vec3 TransformPoint(const engine::Node& node, const glm::vec3& local) {
  return glm::vec3(node.WorldMatrix() * glm::vec4(local, 1.0f));
}

}  // namespace

void FlyingBarrel::ResetFlightBatch() {
  _lastFlightCheck = -1e9;
  _lastFlightDelay = 0;
}

bool FlyingBarrel::SetStorage(Storage* newStorage) {
  if (newStorage == nullptr || newStorage == AssignedStorage())
    return CargoUnit::SetStorage(newStorage);
  if (!newStorage->CanAddCargo()) return false;
  glm::vec3 slot = newStorage->FindNextFreePosition();
  engine::Node* hub = newStorage->CargosHub();
  if (AssignedStorage() == nullptr && !IsFlying()) {
    // A new barrel appears in its slot; only a hand-over is worth watching.
    GetNode()->SetParent(hub);
    GetNode()->SetWorldPosition(slot);
  } else {
    QueueFlight(hub, glm::vec3(glm::inverse(hub->WorldMatrix()) * glm::vec4(slot, 1.0f)));
  }
  AssignStorage(newStorage);
  NotifyReassignment();
  return true;
}

void FlyingBarrel::QueueFlight(engine::Node* target, const glm::vec3& localTargetOffset) {
  // Every hand-over from a slot is staggered (a truck unloading six barrels throws them one
  // after another each time), but a barrel re-targeted in the air keeps flying.
  if (!IsFlying()) _isFlightAllowed = false;
  _flightProgression = 0;
  _flightTarget = target;
  _flightLocalOffset = localTargetOffset;
  engine::Node* node = GetNode();
  glm::vec3 from = node->WorldPosition();
  _flightStartDistance = glm::length(Destination() - from);
  // In the air the barrel no longer moves with the storage it left (a truck driving off).
  engine::Node* top = node;
  while (top->Parent() != nullptr) top = top->Parent();
  if (node->Parent() != top) {
    node->SetParent(top);
    node->SetWorldPosition(from);
  }
  double now = GameNow();
  // A clock that went back (a new session) starts a new batch too.
  if (now > _lastFlightCheck + BATCH_WINDOW || now < _lastFlightCheck) {
    _lastFlightCheck = now;
    _lastFlightDelay = 0;
    _startFlightTime = now;
  } else {
    _lastFlightDelay += SIMULTANEOUS_FLIGHT_DELAY;
    _startFlightTime = _lastFlightCheck + _lastFlightDelay;
  }
}

glm::vec3 FlyingBarrel::Destination() const {
  engine::Node* target = _flightTarget.Get();
  return target != nullptr ? TransformPoint(*target, _flightLocalOffset)
                           : GetNode()->WorldPosition();
}

glm::vec3 FlyingBarrel::Arc(float progression) const {
  return glm::vec3(0, 1, 0) * arcHeightCurve.Evaluate(progression) * arcHeight *
         _flightStartDistance;
}

void FlyingBarrel::Update(const engine::FrameTime& time) {
  // A destination that went away with its storage leaves the barrel where it is.
  if (!_flightTarget) return;
  if (!_isFlightAllowed) {
    if (GameNow() >= _startFlightTime) _isFlightAllowed = true;
    return;
  }
  engine::Node* node = GetNode();
  glm::vec3 ground = node->WorldPosition() - Arc(_flightProgression);
  glm::vec3 d = Destination() - ground;
  float distance = glm::length(d);
  if (distance <= flightSpeed * 0.025f) {
    FinishFlight();
    return;
  }
  if (_flightStartDistance > 0)
    _flightProgression = std::max(_flightProgression, 1.0f - distance / _flightStartDistance);
  // Never past the destination: a long frame (or a high time scale) would overshoot it and
  // swing back and forth around it for ever.
  float step = std::min(distance, time.deltaTime * flightSpeed);
  ground += d / distance * step;
  if (step >= distance) _flightProgression = 1;
  node->SetWorldPosition(ground + Arc(_flightProgression));
}

void FlyingBarrel::FinishFlight() {
  _flightProgression = 1;
  engine::Node* target = _flightTarget.Get();
  _flightTarget.Reset();
  if (target == nullptr) return;
  engine::Node* node = GetNode();
  node->SetParent(target);
  node->localPosition = _flightLocalOffset;
}

}  // namespace FENK::Hub::Transit
