#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/economy/transport/TransportUnitData.h"
#include "game/economy/transport/TransportUnitState.h"

namespace FENK {

// One unlocked transport: an entry exists from its unlocking on.
struct TransportUnit {
  std::string Id;
  int32_t Level = 0;  // 0 = unlocked, not hired
  TransportUnitState State = TransportUnitState::Work;
  // Filled only on copies handed out by the model; never saved.
  std::optional<TransportUnitData> Data;

  TransportUnit Clone() const { return TransportUnit{Id, Level, State, std::nullopt}; }

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("Level", Level);
    v("State", State);
  }
};

}  // namespace FENK
