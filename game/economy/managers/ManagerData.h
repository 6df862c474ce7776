#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/economy/database/Improvement.h"
#include "game/economy/database/Manager.h"

namespace FENK {

// What a manager's level means now and next; computed for copies, never saved.
struct ManagerData {
  std::string ObjectId;
  ManagerRarity Rarity = ManagerRarity::Common;
  bool MaxUpgrade = false;                       // every row has been granted: no further level-up
  int32_t UpgradeCost = 0;                       // coins for the next level-up; 0 at the last level
  int32_t UpgradeCards = 0;                      // cards for the next level-up; 0 at the last level
  std::vector<Improvement> CurrentImprovements;  // the row granted last (row 0 before hiring)
  std::vector<Improvement> NewImprovements;      // the row the next level-up grants

  // The values for `manager` at `level` (0 = not hired). A level past the table reads as the
  // last level.
  static ManagerData Of(const Manager& manager, int32_t level);
};

}  // namespace FENK
