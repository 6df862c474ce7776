#pragma once
#include <string>

#include "game/hub/stations/IncomeObjectNode.h"
#include "game/hub/stations/TestGasTank.h"

namespace FENK::Hub::Transit::Test {

// A refill station sells fuel from its gas tank: each cycle takes one charge when it starts and
// pays one cycle's income when it ends. With the tank empty it waits until a tanker delivers.
class TestRefillStation : public IncomeObjectNode {
 public:
  std::string TypeName() const override { return "TestRefillStation"; }
  engine::Ref<TestGasTank> tank;

  template <class V>
  void Fields(V& v) {
    NodeFields(v);
    v("tank", tank);
  }

  float CycleLength() const { return _cycleLength; }
  // Seconds left of the running cycle; 0 while waiting for fuel.
  float UntilCycleEnd() const { return _untilCycleEnd; }

 protected:
  void InitializeNodeSubclass() override;
  // From the next cycle on.
  void ReceiveNewSpeed(float newSpeed) override;
  void FixedUpdate(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void TryStartCycle();
  float _cycleLength = 5.0f;
  float _untilCycleEnd = 0;
  engine::Ref<TestGasTank> _subscribed;
};

}  // namespace FENK::Hub::Transit::Test
