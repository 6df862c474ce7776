/*
 * Turns a manager's upgrade table and level into numbers. Speed and income factors build up over
 * the granted rows in Product, while a capacity is read from one single row in CapacityOf, so a
 * later row's capacity replaces the earlier one. Nothing is stored between calls.
 */
#include "game/economy/managers/ManagerEffects.h"

#include <algorithm>

namespace FENK {
namespace {

float Product(float factor, const Manager* manager, int32_t level, ImprovementType type) {
  if (manager == nullptr || level <= 0) return factor;
  // The level is positive here, so the cast cannot wrap. Level 5 on a table of 3 rows multiplies
  // rows 0 to 2.
  const size_t granted = std::min(static_cast<size_t>(level), manager->Upgrades.size());
  for (size_t row = 0; row < granted; ++row) {
    if (const Improvement* improvement =
            Improvement::FindFirst(manager->Upgrades[row].Improvements, type))
      factor *= improvement->Quantity;
  }
  return factor;
}

int32_t CapacityOf(const UpgradeManager& row, int32_t fallback) {
  const Improvement* capacity =
      Improvement::FindFirst(row.Improvements, ImprovementType::TransportCapacity);
  return capacity ? static_cast<int32_t>(capacity->Quantity) : fallback;
}

}  // namespace

float ManagerEffects::IncomeFactor(const Manager* manager, int32_t level) {
  return Product(1.0f, manager, level, ImprovementType::IncomeFactor);
}

float ManagerEffects::ApplyTransportSpeed(float speed, const Manager* manager, int32_t level) {
  return Product(speed, manager, level, ImprovementType::TransportSpeed);
}

int32_t ManagerEffects::CurrentCapacity(const Manager& manager, int32_t level, int32_t fallback) {
  if (manager.Upgrades.empty()) return fallback;
  const auto rows = static_cast<int32_t>(manager.Upgrades.size());
  // Level 0 gives -1 and is clamped to row 0; with 4 rows, level 3 reads row 2 and level 9 reads
  // row 3.
  return CapacityOf(manager.Upgrades[static_cast<size_t>(std::clamp(level - 1, 0, rows - 1))],
                    fallback);
}

int32_t ManagerEffects::MaxCapacity(const Manager& manager, int32_t fallback) {
  if (manager.Upgrades.empty()) return fallback;
  return CapacityOf(manager.Upgrades.back(), fallback);
}

}  // namespace FENK
