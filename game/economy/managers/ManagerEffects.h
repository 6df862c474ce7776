#pragma once
#include <cstdint>

#include "game/economy/database/Manager.h"

namespace FENK {

// What a manager at a level does to the object or transport it works for. Factors come from the
// granted rows 0 to level − 1, in single precision; a row without the improvement counts as 1
// and rows beyond the table are skipped.
class ManagerEffects {
 public:
  // Multiplier of an income object's income; 1 for no manager or level 0.
  static float IncomeFactor(const Manager* manager, int32_t level);
  // A managed transport's speed multiplied by each granted row's factor in turn (in that order,
  // since float products depend on it); unchanged for no manager or level 0.
  static float ApplyTransportSpeed(float speed, const Manager* manager, int32_t level);
  // Barrels from the first capacity improvement of the row granted last (row 0 before hiring),
  // truncated; `fallback` when that row has none.
  static int32_t CurrentCapacity(const Manager& manager, int32_t level, int32_t fallback);
  // Barrels from the first capacity improvement of the last row; `fallback` when it has none.
  static int32_t MaxCapacity(const Manager& manager, int32_t fallback);
};

}  // namespace FENK
