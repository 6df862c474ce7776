#pragma once
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "framework/core/root/VARNBehaviour.h"
#include "game/hub/stations/TestBarrelSpawner.h"
#include "game/hub/storages/Storage.h"

namespace FENK::Hub::Transit::Test {

// Spawners around one yard. It starts before its spawners, since a built spawner reads the
// yard at once.
class TestBarrelSpawnerZone : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "TestBarrelSpawnerZone"; }
  int ExecutionOrder() const override { return -100; }
  std::vector<engine::Ref<TestBarrelSpawner>> spawners;
  engine::Ref<Storage> targetStorage;
  std::string spawnedCargo;  // template resource path

  template <class V>
  void Fields(V& v) {
    v("spawners", spawners);
    v("targetStorage", targetStorage);
    v("spawnedCargo", spawnedCargo);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnYardChanged();
  engine::Ref<Storage> _subscribed;
};

}  // namespace FENK::Hub::Transit::Test
