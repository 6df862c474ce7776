#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/economy/database/UnlockCondition.h"
#include "game/economy/database/UpgradeBand.h"
#include "game/economy/database/UpgradeTransport.h"

namespace FENK {

enum class TransportType : int32_t {
  Simple = 0,  // levels bought with soft currency
  Manage = 1,  // hired when it unlocks and grown by its manager
};

// A truck line of the hub.
struct Transport {
  std::string Id;
  ::FENK::TransportType TransportType = TransportType::Simple;
  std::vector<UpgradeTransport> Upgrades;  // simple transports only, ascending by `Level`
  float StartSpeed = 0;                    // driving speed at the first levels
  float StepSpeed = 0;                     // speed added per level
  int32_t StartCapacity = 0;               // managed transport without a manager improvement
  std::vector<UnlockCondition> UnlockConditions;

  // The last row whose `Level` is at most `level`, or null.
  const UpgradeTransport* GetRow(int32_t level) const {
    return UpgradeTable::FindRow(Upgrades, level);
  }

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("TransportType", TransportType);
    v("Upgrades", Upgrades);
    v("StartSpeed", StartSpeed);
    v("StepSpeed", StepSpeed);
    v("StartCapacity", StartCapacity);
    v("UnlockConditions", UnlockConditions);
  }
};

}  // namespace FENK
