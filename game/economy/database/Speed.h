#pragma once
#include <cstdint>
#include <vector>

#include "game/economy/database/ImprovementSpeed.h"
#include "game/economy/database/UnlockConditionSpeed.h"
#include "game/economy/database/UpgradeBand.h"
#include "game/economy/database/UpgradeSpeed.h"

namespace FENK {

// An income object's production cycle: its length in seconds at each speed level (shorter is
// faster), its price table, the gates on single speed levels and the visual stages.
struct Speed {
  static constexpr int32_t BAND_STEP = 25;  // levels per band past the last row

  float StartSpeed = 1;  // cycle length at speed level 1
  float StepSpeed = 0;   // shortening per speed level
  float MaxSpeed = 1;    // shortest cycle; reaching it ends the speed upgrades
  std::vector<UpgradeSpeed> Upgrades;
  std::vector<UnlockConditionSpeed> UnlockConditionsSpeed;
  std::vector<ImprovementSpeed> Improvements;

  // The row that prices `level` and the band that holds it; `level` is 1 or more.
  UpgradeBand<UpgradeSpeed> GetUpgradeData(int32_t level) const {
    return UpgradeTable::FindBand(Upgrades, level, BAND_STEP);
  }
  // The last row whose `Level` is at most `level`, or null.
  const UpgradeSpeed* GetRow(int32_t level) const { return UpgradeTable::FindRow(Upgrades, level); }

  template <class V>
  void Fields(V& v) {
    v("StartSpeed", StartSpeed);
    v("StepSpeed", StepSpeed);
    v("MaxSpeed", MaxSpeed);
    v("Upgrades", Upgrades);
    v("UnlockConditionsSpeed", UnlockConditionsSpeed);
    v("Improvements", Improvements);
  }
};

}  // namespace FENK
