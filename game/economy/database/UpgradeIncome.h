#pragma once
#include <cstdint>

#include "game/economy/database/ContentAmount.h"

namespace FENK {

// One row of an income table; it applies from `Level` up to the next row's `Level`.
struct UpgradeIncome {
  int32_t Level = 0;
  ContentAmount BaseCostValue;    // whole currency
  ContentAmount BaseIncomeValue;  // whole currency per minute
  float IncCostValue = 1;         // price growth per level
  float IncIncomeValue = 1;       // income growth per level

  template <class V>
  void Fields(V& v) {
    v("Level", Level);
    v("BaseCostValue", BaseCostValue);
    v("BaseIncomeValue", BaseIncomeValue);
    v("IncCostValue", IncCostValue);
    v("IncIncomeValue", IncIncomeValue);
  }
};

}  // namespace FENK
