/*
 * Runs timed income cycles fuelled by the gas tank. A cycle starts only when SpendCharge succeeds;
 * FixedUpdate counts it down, pays and tries the next, and the tank's charge event restarts a
 * station that was waiting.
 */
#include "game/hub/stations/TestRefillStation.h"

#include "engine/log/Log.h"

namespace FENK::Hub::Transit::Test {

void TestRefillStation::InitializeNodeSubclass() {
  engine::Log::Info("RefillStation built!");
  if (TestGasTank* t = tank.Get()) {
    t->OnChargeChanged.Add(this, &TestRefillStation::TryStartCycle);
    _subscribed = t;
  }
  // Fuel loaded before the subscription raises no event here, so the first try is made directly.
  TryStartCycle();
}

void TestRefillStation::ReceiveNewSpeed(float newSpeed) {
  engine::Log::Info("New Refill Station Speed acquired.");
  // Zero or less would read as "no cycle running", so such a speed is ignored.
  if (newSpeed > 0) _cycleLength = newSpeed;
}

void TestRefillStation::OnDestroy() {
  if (TestGasTank* t = _subscribed.Get())
    t->OnChargeChanged.Remove(this, &TestRefillStation::TryStartCycle);
  IncomeObjectNode::OnDestroy();
}

void TestRefillStation::TryStartCycle() {
  if (!IsBuilt() || _untilCycleEnd > 0) return;
  TestGasTank* t = tank.Get();
  if (t == nullptr || !t->SpendCharge()) return;
  _untilCycleEnd = _cycleLength;
}

void TestRefillStation::FixedUpdate(const engine::FrameTime& time) {
  if (!IsBuilt() || _untilCycleEnd <= 0) return;
  _untilCycleEnd -= time.deltaTime;
  if (_untilCycleEnd <= 0) {
    // Drops the overshoot, so a waiting station reports exactly 0 rather than, say, -0.01.
    _untilCycleEnd = 0;
    ApplyIncome();
    TryStartCycle();
  }
}

}  // namespace FENK::Hub::Transit::Test
