#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/economy/income/ObjectStateData.h"

namespace FENK {

// One unlocked income object: an entry exists from its unlocking on.
struct ObjectState {
  std::string Id;
  int32_t Level = 0;       // income level; 0 = unlocked, not built
  int32_t LevelSpeed = 0;  // speed level; 1 from the unlocking on
  // Filled only on copies handed out by the model; never saved.
  std::optional<ObjectStateData> Data;

  ObjectState Clone() const { return ObjectState{Id, Level, LevelSpeed, std::nullopt}; }

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("Level", Level);
    v("LevelSpeed", LevelSpeed);
  }
};

}  // namespace FENK
