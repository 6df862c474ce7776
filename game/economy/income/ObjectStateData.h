#pragma once
#include <cstdint>
#include <optional>

#include "engine/math/BigInteger.h"
#include "game/economy/database/UnlockCondition.h"

namespace FENK {

// An income object's derived values at its levels; computed for copies, never saved. Amounts
// are fixed point.
struct ObjectStateData {
  engine::BigInteger Income;             // per minute, with the manager and the speed applied
  engine::BigInteger IncomeNext;         // at the next income level, before the speed adjustment
  engine::BigInteger IncomeUpgradeCost;  // of the next income level (the build price unbuilt)
  float Speed = 0;                       // production cycle length in seconds
  bool IsMaxSpeed = false;               // the cycle is at its shortest: no further speed levels
  engine::BigInteger SpeedUpgradeCost;   // of the next speed level
  int32_t VisualState = 0;               // visual stage at the current speed level
  int32_t VisualStateNext = 0;           // visual stage at the next speed level
  // What gates the next speed level, if anything; the model only reports it.
  std::optional<::FENK::UnlockCondition> UnlockConditionSpeed;
};

}  // namespace FENK
