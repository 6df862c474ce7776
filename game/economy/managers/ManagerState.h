#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/economy/managers/ManagerData.h"

namespace FENK {

// One manager's cards and level; an entry exists from the first card on.
struct ManagerState {
  std::string Id;
  int32_t Level = 0;  // 0 = not hired
  int32_t Cards = 0;  // held and not yet spent
  // Filled only on full copies handed out by the model; never saved.
  std::optional<ManagerData> Data;

  ManagerState Clone() const { return ManagerState{Id, Level, Cards, std::nullopt}; }

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("Level", Level);
    v("Cards", Cards);
  }
};

}  // namespace FENK
