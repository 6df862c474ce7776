#include "game/hub/storages/FlyingBarrel.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "framework/services/audio/Sounds.h"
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

// Thousands of barrels in the air fly to a handful of storages: the last target's transform
// is kept for the rest of the frame's update phase, in which nothing moves the storages (trucks
// move in the fixed step) and no node is freed (that waits for the end of the frame).
struct TargetCache {
  const engine::Engine* engine = nullptr;
  uint64_t frame = 0;
  const engine::Node* node = nullptr;
  glm::mat4 matrix{1.0f};
};
TargetCache g_targetCache;

const glm::mat4& TargetMatrix(const engine::Node& node) {
  const engine::Engine* engine = engine::Engine::Current();
  uint64_t frame = engine != nullptr ? engine->Time().frameCount : 0;
  TargetCache& c = g_targetCache;
  if (engine == nullptr || c.engine != engine || c.frame != frame || c.node != &node) {
    c.engine = engine;
    c.frame = frame;
    c.node = &node;
    c.matrix = node.WorldMatrix();
  }
  return c.matrix;
}

}  // namespace

void FlyingBarrel::ResetFlightBatch() {
  _lastFlightCheck = -1e9;
  _lastFlightDelay = 0;
  g_targetCache = TargetCache{};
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
  _arcOffset = Arc(_flightProgression);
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

glm::vec3 FlyingBarrel::DestinationThisFrame() const {
  engine::Node* target = _flightTarget.Get();
  return target != nullptr ? glm::vec3(TargetMatrix(*target) * glm::vec4(_flightLocalOffset, 1.0f))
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
  glm::vec3 ground = node->WorldPosition() - _arcOffset;
  glm::vec3 d = DestinationThisFrame() - ground;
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
  _arcOffset = Arc(_flightProgression);
  node->SetWorldPosition(ground + _arcOffset);
}

void FlyingBarrel::FinishFlight() {
  _flightProgression = 1;
  engine::Node* target = _flightTarget.Get();
  _flightTarget.Reset();
  if (target == nullptr) return;
  engine::Node* node = GetNode();
  node->SetParent(target);
  node->localPosition = _flightLocalOffset;
  // The same sound never overlaps itself, so a busy hub thuds steadily rather than roaring.
  VARN::Sounds::Play(VARN::Sounds::BARREL_LANDING);
}

}  // namespace FENK::Hub::Transit
