#pragma once
#include <cstdint>
#include <vector>

#include "game/economy/database/Improvement.h"

namespace FENK {

// One level-up of a manager: what it costs and what it grants from then on.
struct UpgradeManager {
  int32_t Level = 0;
  int32_t Cost = 0;   // coins
  int32_t Cards = 0;  // manager cards used up
  std::vector<Improvement> Improvements;

  template <class V>
  void Fields(V& v) {
    v("Level", Level);
    v("Cost", Cost);
    v("Cards", Cards);
    v("Improvements", Improvements);
  }
};

}  // namespace FENK
