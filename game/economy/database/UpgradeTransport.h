#pragma once
#include <cstdint>
#include <vector>

#include "game/economy/database/ContentAmount.h"
#include "game/economy/database/Improvement.h"

namespace FENK {

// One row of a simple transport's level table.
struct UpgradeTransport {
  int32_t Level = 0;
  ContentAmount Base;   // whole currency
  float Increment = 1;  // price growth per level
  std::vector<Improvement> Improvements;

  // Barrels carried from this row on: its first capacity improvement, truncated; 0 without one.
  int32_t Capacity() const {
    const Improvement* capacity =
        Improvement::FindFirst(Improvements, ImprovementType::TransportCapacity);
    return capacity ? static_cast<int32_t>(capacity->Quantity) : 0;
  }

  template <class V>
  void Fields(V& v) {
    v("Level", Level);
    v("Base", Base);
    v("Increment", Increment);
    v("Improvements", Improvements);
  }
};

}  // namespace FENK
