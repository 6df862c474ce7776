#pragma once
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "engine/navigation/NavMeshAgent.h"
#include "framework/core/root/VARNBehaviour.h"

namespace FENK::Hub::Transit {

// Drives a truck with its navigation agent: to a destination, or through a U-turn towards the
// next patrol end. Arrival is detected in the fixed step. On the way it keeps the traffic rule
// (TruckTraffic) with the other trucks of its engine.
class TransporterMovement : public VARN::VARNBehaviour {
 public:
  // Transport speeds are in the economy's units; the map drives at this share of them.
  static constexpr float AGENT_SPEED_NORMALIZER = 0.3f;
  // A faster line also brakes and steers harder, so it still takes its corners and stops
  // where its slower levels did instead of sliding along the kerb.
  static constexpr float SECONDS_TO_TOP_SPEED = 0.5f;

  ~TransporterMovement() override;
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
  // The line's speed in world units per second, before the traffic slows it.
  float CruiseSpeed() const;
  // The traffic holds it back (it drives below its cruise speed or stands).
  bool IsYielding() const { return _share < 1.0f; }
  // Who drives on where two trucks would run into each other: the lower number.
  int Priority() const { return _priority; }
  // Where it last arrived (far away before the first arrival).
  const glm::vec3& LastStop() const { return _lastStop; }

 protected:
  void Start() override;
  void OnDestroy() override;
  void FixedUpdate(const engine::FrameTime& time) override;

 private:
  void KeepTraffic(float dt);
  void Leave();
  // The trucks of every engine alive; each keeps the rule only with those of its own.
  static std::vector<TransporterMovement*>& Registry();

  bool _navmeshInMotion = false;
  engine::Ref<engine::Node> _uTurnNextTarget;
  bool _isUTurn = false;
  bool _motionAllowed = false;
  float _cruiseSpeed = -1;        // unset: the agent's scene speed
  float _sceneAcceleration = -1;  // unset until the first speed
  float _sceneAngularSpeed = 0;
  float _share = 1;
  float _waited = 0;
  float _release = 0;
  int _priority = 0;
  glm::vec3 _lastStop{1e9f};
};

}  // namespace FENK::Hub::Transit
