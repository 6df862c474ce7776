#pragma once
#include <glm/glm.hpp>

#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/hub/storages/CargoUnit.h"
#include "game/hub/storages/FloatCurve.h"

namespace FENK::Hub::Transit {

// A barrel that flies to its new storage along an arc instead of jumping. It counts as the new
// storage's cargo from the moment it is handed over, while it is still in the air. Barrels
// handed over together leave one after another, SIMULTANEOUS_FLIGHT_DELAY apart.
class FlyingBarrel final : public CargoUnit {
 public:
  static constexpr float SIMULTANEOUS_FLIGHT_DELAY = 0.1f;
  // Queued flights this close after the first of a batch join it.
  static constexpr double BATCH_WINDOW = 0.1;

  std::string TypeName() const override { return "FlyingBarrel"; }

  FloatCurve arcHeightCurve = FloatCurve::Arc();
  float flightSpeed = 9.0f;  // ground speed, world units per second
  float arcHeight = 0.35f;   // arc height per unit of flight distance

  template <class V>
  void Fields(V& v) {
    v("arcHeightCurve", arcHeightCurve);
    v("flightSpeed", flightSpeed);
    v("arcHeight", arcHeight);
  }

  bool SetStorage(Storage* newStorage) override;
  // Lets a queued flight begin on the next frame without waiting for its start time.
  void StartFlight() { _isFlightAllowed = true; }

  bool IsFlying() const { return static_cast<bool>(_flightTarget); }
  float FlightProgression() const { return _flightProgression; }
  // Game time (seconds) at which this barrel's flight may start.
  double StartFlightTime() const { return _startFlightTime; }
  // Forgets the shared batch state (a new game session starts its clock again).
  static void ResetFlightBatch();

 protected:
  void Update(const engine::FrameTime& time) override;

 private:
  void QueueFlight(engine::Node* target, const glm::vec3& localTargetOffset);
  glm::vec3 Destination() const;
  glm::vec3 Arc(float progression) const;
  void FinishFlight();

  glm::vec3 _flightLocalOffset{0.0f};
  engine::Ref<engine::Node> _flightTarget;
  float _flightProgression = 0;
  float _flightStartDistance = 0;
  bool _isFlightAllowed = false;
  double _startFlightTime = 0;
  // Shared by every barrel: the start of the current batch and the delay given to its last one.
  // Game time, not the wall clock: a device clock set back must not hold barrels in the air,
  // and flights follow the game's time scale.
  static inline double _lastFlightCheck = -1e9;
  static inline double _lastFlightDelay = 0;
};

}  // namespace FENK::Hub::Transit
