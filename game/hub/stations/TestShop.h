#pragma once
#include <string>

#include "game/hub/stations/IncomeObjectNode.h"

namespace FENK::Hub::Transit::Test {

// A shop serves customers on its own: once built it pays one cycle's income at the end of
// every cycle.
class TestShop : public IncomeObjectNode {
 public:
  std::string TypeName() const override { return "TestShop"; }

  template <class V>
  void Fields(V& v) {
    NodeFields(v);
  }

  float CycleLength() const { return _cycleLength; }
  float UntilCycleEnd() const { return _untilCycleEnd; }

 protected:
  void InitializeNodeSubclass() override;
  // From the next cycle on.
  void ReceiveNewSpeed(float newSpeed) override;
  void FixedUpdate(const engine::FrameTime& time) override;

 private:
  float _cycleLength = 8.0f;
  float _untilCycleEnd = 0;
};

}  // namespace FENK::Hub::Transit::Test
