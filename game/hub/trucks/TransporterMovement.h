#pragma once
#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/navigation/NavMeshAgent.h"
#include "framework/core/root/VARNBehaviour.h"

namespace FENK::Hub::Transit {

// Drives a truck with its navigation agent: to a destination, or through a U-turn towards the
// next patrol end. Arrival is detected in the fixed step.
class TransporterMovement : public VARN::VARNBehaviour {
 public:
  // Transport speeds are in the economy's units; the map drives at this share of them.
  static constexpr float AGENT_SPEED_NORMALIZER = 0.3f;

  std::string TypeName() const override { return "TransporterMovement"; }
  engine::Ref<engine::NavMeshAgent> moveAgent;
  float uTurnSharpness = 0.12f;  // share of the remaining turn taken per fixed step

  template <class V>
  void Fields(V& v) {
    v("moveAgent", moveAgent);
    v("uTurnSharpness", uTurnSharpness);
  }

  engine::Event<> OnDestinationReached;
  // The roads do not lead to the destination: the truck stands where it is.
  engine::Event<> OnDestinationUnreachable;

  void SetDestination(const glm::vec3& position);
  void SetSpeed(float newSpeed);
  void StartUTurn(engine::Node* nextDestination);
  void StopUTurn(engine::Node* nextDestination);
  void BlockMovement() { _motionAllowed = false; }
  void UnblockMovement() { _motionAllowed = true; }
  bool IsMotionAllowed() const { return _motionAllowed; }
  bool IsInMotion() const { return _navmeshInMotion; }
  bool IsUTurn() const { return _isUTurn; }

 protected:
  void FixedUpdate(const engine::FrameTime& time) override;

 private:
  bool _navmeshInMotion = false;
  engine::Ref<engine::Node> _uTurnNextTarget;
  bool _isUTurn = false;
  bool _motionAllowed = false;
};

}  // namespace FENK::Hub::Transit
