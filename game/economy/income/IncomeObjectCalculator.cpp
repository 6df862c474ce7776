/*
 * Turns an object's tables and its income, speed and manager levels into income per minute,
 * upgrade prices, cycle length and visual stage. Income starts from the table row and its growth,
 * is multiplied by the manager's factor and is scaled last by how far the cycle has shortened.
 * Full fills the income part, then the speed part, and only then scales, because the scaling needs
 * the cycle length. IncomePerMinute takes the same steps without working out prices, so the two
 * must change together to keep giving the same income.
 */
#include "game/economy/income/IncomeObjectCalculator.h"

#include <algorithm>

#include "framework/core/root/GlobalSettings.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/LevelPowers.h"
#include "game/economy/managers/ManagerEffects.h"

namespace FENK {
namespace {

using engine::BigInteger;

// The visual stage of the last VisualUpgrade entry holding at `levelSpeed`, if any.
std::optional<int32_t> VisualStageAt(const ::FENK::Speed& speed, int32_t levelSpeed) {
  // There is no early exit, so the last matching entry in table order wins, even over one with a
  // higher Level.
  std::optional<int32_t> stage;
  for (const auto& entry : speed.Improvements) {
    if (entry.Level <= levelSpeed &&
        entry.Improvement.ImprovementType == ImprovementType::VisualUpgrade)
      stage = static_cast<int32_t>(entry.Improvement.Quantity);
  }
  return stage;
}

BigInteger LevelIncome(const IncomeObject& object, int32_t level, int32_t accuracy) {
  // The reals of the table are single precision; they act as decimal factors of their widened
  // value (1.15 acts as 1.14999997615814).
  const UpgradeIncome* row = object.Income.GetRow(std::max(1, level));
  // No row applies, for instance because the table is empty.
  if (row == nullptr) return BigInteger{};
  // Only the row lookup raises level 0 to 1. The power gets the level as passed in, counted from
  // the start of the game's levels and not from the row's first one.
  return LevelPowers::PowWithProjectAccuracy(
      row->BaseIncomeValue.Value(), static_cast<double>(row->IncIncomeValue), level, accuracy);
}

float CycleLength(const ::FENK::Speed& speed, int32_t levelSpeed, bool& isMax) {
  // Level 1 is not shortened yet. With StartSpeed 10, StepSpeed 0.5 and MaxSpeed 4, level 5 gives
  // 8, level 13 gives exactly 4 and already counts as the maximum, and level 20 would give 0.5 but
  // is held at 4.
  const float cycle = speed.StartSpeed - speed.StepSpeed * static_cast<float>(levelSpeed - 1);
  isMax = cycle <= speed.MaxSpeed;
  return isMax ? speed.MaxSpeed : cycle;
}

// A shorter cycle earns more per minute. A cycle of no length (content the database refuses)
// would divide by zero, so it leaves the income as the table gives it.
BigInteger AdjustToSpeed(const BigInteger& income, const ::FENK::Speed& speed, float cycle) {
  // The negated test also catches a NaN, which "cycle <= 0" would let through.
  if (!(cycle > 0)) return income;
  // A start of 10 seconds shortened to 8 gives a factor of 1.25.
  const float quotient = speed.StartSpeed / cycle;
  return BigIntegerExtension::Multiple(income, static_cast<double>(quotient));
}

}  // namespace

BigInteger IncomeObjectCalculator::IncomePerMinute(const IncomeObject& object,
                                                   const Manager* manager, int32_t level,
                                                   int32_t levelSpeed, int32_t managerLevel,
                                                   int32_t accuracy) {
  BigInteger income = LevelIncome(object, level, accuracy);
  if (manager != nullptr && managerLevel > 0) {
    income = BigIntegerExtension::Multiple(
        income, static_cast<double>(ManagerEffects::IncomeFactor(manager, managerLevel)));
  }
  // CycleLength needs somewhere to put the flag; it is not used here.
  bool isMax = false;
  return AdjustToSpeed(income, object.Speed, CycleLength(object.Speed, levelSpeed, isMax));
}

// Leaves Income without the speed scaling, which Full adds once the cycle length is known.
void IncomeObjectCalculator::FillIncome(ObjectStateData& data, const IncomeObject& object,
                                        const Manager* manager, int32_t level, int32_t managerLevel,
                                        int32_t accuracy) {
  data.Income = LevelIncome(object, level, accuracy);
  // Price and next income come from the row of the level being bought. With rows at 1 and 25, an
  // object at level 24 is already priced by the row at 25. Without a row both fields stay as they
  // were.
  if (const UpgradeIncome* next = object.Income.GetRow(level + 1)) {
    data.IncomeUpgradeCost = LevelPowers::PowWithProjectAccuracy(
        next->BaseCostValue.Value(), static_cast<double>(next->IncCostValue), level + 1, accuracy);
    data.IncomeNext = LevelPowers::PowWithProjectAccuracy(next->BaseIncomeValue.Value(),
                                                          static_cast<double>(next->IncIncomeValue),
                                                          level + 1, accuracy);
  }
  if (manager != nullptr && managerLevel > 0) {
    const double factor = ManagerEffects::IncomeFactor(manager, managerLevel);
    data.Income = BigIntegerExtension::Multiple(data.Income, factor);
    data.IncomeNext = BigIntegerExtension::Multiple(data.IncomeNext, factor);
  }
}

void IncomeObjectCalculator::FillSpeed(ObjectStateData& data, const ::FENK::Speed& speed,
                                       int32_t levelSpeed, int32_t accuracy) {
  // As with income, the row is chosen by the level being bought, not by the current one.
  if (const UpgradeSpeed* row = speed.GetRow(levelSpeed + 1)) {
    data.SpeedUpgradeCost = LevelPowers::PowWithProjectAccuracy(
        row->BaseCostValue.Value(), static_cast<double>(row->IncCostValue), levelSpeed + 1,
        accuracy);
  }
  data.Speed = CycleLength(speed, levelSpeed, data.IsMaxSpeed);

  const std::optional<int32_t> stage = VisualStageAt(speed, levelSpeed);
  data.VisualState = stage.value_or(0);
  // Differs from VisualState only when an entry starts exactly at the next speed level.
  data.VisualStateNext = VisualStageAt(speed, levelSpeed + 1).value_or(data.VisualState);

  // Cleared first so that a gate left in data from an earlier fill cannot linger. Only a gate on
  // exactly the next level counts: at speed level 4 one for level 5 is reported, one for level 10
  // is not.
  data.UnlockConditionSpeed.reset();
  for (const auto& gate : speed.UnlockConditionsSpeed) {
    if (gate.Level == levelSpeed + 1) {
      data.UnlockConditionSpeed = gate.UnlockCondition;
      break;
    }
  }
}

ObjectStateData IncomeObjectCalculator::Full(const IncomeObject& object, const Manager* manager,
                                             int32_t level, int32_t levelSpeed,
                                             int32_t managerLevel, int32_t accuracy) {
  ObjectStateData data;
  FillIncome(data, object, manager, level, managerLevel, accuracy);
  FillSpeed(data, object.Speed, levelSpeed, accuracy);
  // Must follow FillSpeed, which sets data.Speed.
  data.Income = AdjustToSpeed(data.Income, object.Speed, data.Speed);
  return data;
}

ObjectStateData IncomeObjectCalculator::Full(const IncomeObject& object, const Manager* manager,
                                             int32_t level, int32_t levelSpeed,
                                             int32_t managerLevel) {
  return Full(object, manager, level, levelSpeed, managerLevel,
              VARN::GlobalSettings::ProjectAccuracy());
}

std::optional<ObjectStateData> IncomeObjectCalculator::FullById(const InfrastructureDb& db,
                                                                const std::string& id,
                                                                int32_t level, int32_t levelSpeed,
                                                                int32_t managerLevel,
                                                                int32_t accuracy) {
  const IncomeObject* object = db.GetIncomeObject(id);
  if (object == nullptr) return std::nullopt;
  // A null manager is accepted; the income then gets no manager factor.
  return Full(*object, db.GetManagerByObjectId(id), level, levelSpeed, managerLevel, accuracy);
}

BigInteger IncomeObjectCalculator::CycleIncome(const ObjectStateData& data) {
  // Income is per minute and Speed is in seconds, so 600 per minute on an 8 second cycle pays
  // about 80.
  const float minutes = data.Speed / 60.0f;
  return BigIntegerExtension::Multiple(data.Income, static_cast<double>(minutes));
}

}  // namespace FENK
