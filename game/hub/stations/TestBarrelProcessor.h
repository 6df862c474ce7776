#pragma once
#include <string>

#include "game/hub/stations/IncomeObjectNode.h"
#include "game/hub/storages/CargoUnit.h"
#include "game/hub/storages/Storage.h"

namespace FENK::Hub::Transit::Test {

// A producing building that works one input barrel at a time: it takes a barrel from its
// source, works on it for one cycle, then makes a processed barrel (paying one cycle's income)
// for its target. A full target holds the processed barrel, and no new input is taken until it
// has left.
class TestBarrelProcessor : public IncomeObjectNode {
 public:
  std::string TypeName() const override { return "TestBarrelProcessor"; }
  engine::Ref<Storage> sourceStorage;
  engine::Ref<Storage> targetStorage;
  engine::Ref<Storage> preparationStorage;
  std::string processedBarrelTemplate;
  float processingDuration = 6.0f;

  template <class V>
  void Fields(V& v) {
    NodeFields(v);
    v("sourceStorage", sourceStorage);
    v("targetStorage", targetStorage);
    v("preparationStorage", preparationStorage);
    v("processedBarrelTemplate", processedBarrelTemplate);
    v("processingDuration", processingDuration);
  }

  float UntilNextConversion() const { return _untilNextConversion; }
  CargoUnit* PreparedBarrel() const { return _preparedBarrel.Get(); }

 protected:
  void InitializeNodeSubclass() override;
  // From the next barrel on: the running countdown keeps its length.
  void ReceiveNewSpeed(float newSpeed) override { processingDuration = newSpeed; }
  void FixedUpdate(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void TakeInputBarrel();
  void PrepareBarrel();
  void HandOver();
  void OnSourceChanged();
  void OnTargetChanged();

  engine::Ref<CargoUnit> _preparedBarrel;
  float _untilNextConversion = 0;
  bool _subscribed = false;
};

}  // namespace FENK::Hub::Transit::Test
