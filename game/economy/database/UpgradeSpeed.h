#pragma once
#include <cstdint>

#include "game/economy/database/ContentAmount.h"

namespace FENK {

// One row of a speed price table; it applies from `Level` up to the next row's `Level`.
struct UpgradeSpeed {
  int32_t Level = 0;
  ContentAmount BaseCostValue;  // whole currency
  float IncCostValue = 1;       // price growth per level

  template <class V>
  void Fields(V& v) {
    v("Level", Level);
    v("BaseCostValue", BaseCostValue);
    v("IncCostValue", IncCostValue);
  }
};

}  // namespace FENK
