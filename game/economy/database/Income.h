#pragma once
#include <cstdint>
#include <vector>

#include "game/economy/database/UpgradeBand.h"
#include "game/economy/database/UpgradeIncome.h"

namespace FENK {

// An income object's income level table, ascending by `Level`, first row at level 1 or below.
struct Income {
  static constexpr int32_t BAND_STEP = 50;  // levels per band past the last row

  std::vector<UpgradeIncome> Upgrades;

  // The row that prices `level` and the band that holds it; `level` is 1 or more.
  UpgradeBand<UpgradeIncome> GetUpgradeData(int32_t level) const {
    return UpgradeTable::FindBand(Upgrades, level, BAND_STEP);
  }
  // The last row whose `Level` is at most `level`, or null.
  const UpgradeIncome* GetRow(int32_t level) const {
    return UpgradeTable::FindRow(Upgrades, level);
  }

  template <class V>
  void Fields(V& v) {
    v("Upgrades", Upgrades);
  }
};

}  // namespace FENK
