#pragma once
#include <string>

#include "game/hub/stations/IncomeObjectNode.h"
#include "game/hub/storages/CargoUnit.h"
#include "game/hub/storages/Storage.h"

namespace FENK::Hub::Transit::Test {

// A producing building that makes a barrel every cycle, paying one cycle's income for it, and
// hands it to its zone's yard. A full yard holds the made barrel in preparation, and nothing
// more is made (or paid) until it has left.
class TestBarrelSpawner : public IncomeObjectNode {
 public:
  std::string TypeName() const override { return "TestBarrelSpawner"; }
  engine::Ref<Storage> preparationStorage;
  float spawnPause = 4.0f;  // seconds; the object's cycle once built

  template <class V>
  void Fields(V& v) {
    NodeFields(v);
    v("preparationStorage", preparationStorage);
    v("spawnPause", spawnPause);
  }

  // Called by the zone before this node starts.
  void Initialize(const std::string& spawnedCargo, Storage* targetStorage);
  float UntilNextSpawn() const { return _untilNextSpawn; }
  CargoUnit* PreparedBarrel() const { return _preparedBarrel.Get(); }

 protected:
  void InitializeNodeSubclass() override;
  void ReceiveNewSpeed(float newSpeed) override { spawnPause = newSpeed; }
  void FixedUpdate(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void PrepareBarrel();
  void HandOver();

  engine::Ref<Storage> _targetStorage;
  std::string _barrelTemplate;
  engine::Ref<CargoUnit> _preparedBarrel;
  float _untilNextSpawn = 0;
};

}  // namespace FENK::Hub::Transit::Test
