#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "engine/math/BigInteger.h"
#include "game/economy/database/IncomeObject.h"
#include "game/economy/database/InfrastructureDb.h"
#include "game/economy/database/Manager.h"
#include "game/economy/income/ObjectStateData.h"

namespace FENK {

// An income object's derived values from its tables and levels alone, with no scene and no
// saved state: the model's copies and the designer's tables both come from here. Values are
// exact; the powers behind a level are kept (LevelPowers), so asking again at the same levels
// costs a microsecond or two. Any thread.
class IncomeObjectCalculator {
 public:
  // The full state of `object` at income level `level` (0 = unlocked, not built), speed level
  // `levelSpeed` (1 = just unlocked), with `manager` (null = the object has none) at
  // `managerLevel` (0 = not hired), in fixed point of `accuracy`. This is what the game's
  // GetStateFull holds for those levels.
  static ObjectStateData Full(const IncomeObject& object, const Manager* manager, int32_t level,
                              int32_t levelSpeed, int32_t managerLevel, int32_t accuracy);
  // The same in the project's accuracy.
  static ObjectStateData Full(const IncomeObject& object, const Manager* manager, int32_t level,
                              int32_t levelSpeed, int32_t managerLevel);
  // The same for the object `id` of `db` and its manager as the game finds it (the first whose
  // ObjectId is `id`); nothing for an id the database does not know.
  static std::optional<ObjectStateData> FullById(const InfrastructureDb& db, const std::string& id,
                                                 int32_t level, int32_t levelSpeed,
                                                 int32_t managerLevel, int32_t accuracy);

  // Only `Income` of the full state (per minute, with the manager and the speed applied), for
  // sums over many objects that need nothing else.
  static engine::BigInteger IncomePerMinute(const IncomeObject& object, const Manager* manager,
                                            int32_t level, int32_t levelSpeed, int32_t managerLevel,
                                            int32_t accuracy);

  // Income, IncomeNext and IncomeUpgradeCost, with the manager's factor but before the
  // adjustment to the speed, which needs the speed values.
  static void FillIncome(ObjectStateData& data, const IncomeObject& object, const Manager* manager,
                         int32_t level, int32_t managerLevel, int32_t accuracy);
  // Speed, IsMaxSpeed, SpeedUpgradeCost, the visual stages and the next level's gate.
  static void FillSpeed(ObjectStateData& data, const ::FENK::Speed& speed, int32_t levelSpeed,
                        int32_t accuracy);

  // What one production cycle pays: the per-minute income times the cycle in minutes.
  static engine::BigInteger CycleIncome(const ObjectStateData& data);
};

}  // namespace FENK
