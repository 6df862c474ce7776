/*
 * Pays income on an endless countdown that starts when the shop is initialised as built and needs
 * no cargo.
 */
#include "game/hub/stations/TestShop.h"

#include "engine/log/Log.h"

namespace FENK::Hub::Transit::Test {

void TestShop::InitializeNodeSubclass() {
  engine::Log::Info("Shop is built!");
  _untilCycleEnd = _cycleLength;
}

void TestShop::ReceiveNewSpeed(float newSpeed) {
  engine::Log::Info("New Shop Speed acquired.");
  // A length of 0 would leave the countdown at 0, where FixedUpdate returns early and income stops
  // for good.
  if (newSpeed > 0) _cycleLength = newSpeed;
}

void TestShop::FixedUpdate(const engine::FrameTime& time) {
  if (!IsBuilt() || _untilCycleEnd <= 0) return;
  _untilCycleEnd -= time.deltaTime;
  if (_untilCycleEnd <= 0) {
    ApplyIncome();
    _untilCycleEnd = _cycleLength;
  }
}

}  // namespace FENK::Hub::Transit::Test
