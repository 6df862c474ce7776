#include "game/economy/managers/ManagerData.h"

#include <algorithm>

namespace FENK {

ManagerData ManagerData::Of(const Manager& manager, int32_t level) {
  ManagerData data;
  data.ObjectId = manager.ObjectId;
  data.Rarity = manager.Rarity;
  const auto rows = static_cast<int32_t>(manager.Upgrades.size());
  data.MaxUpgrade = level >= rows;
  if (!data.MaxUpgrade && level >= 0) {
    data.UpgradeCost = manager.Upgrades[static_cast<size_t>(level)].Cost;
    data.UpgradeCards = manager.Upgrades[static_cast<size_t>(level)].Cards;
  }
  if (rows > 0) {
    // Clamped to the table: a saved level beyond it (content that lost rows) keeps its last row.
    const int32_t current = std::clamp(level - 1, 0, rows - 1);
    const int32_t next = std::clamp(level, 0, rows - 1);
    data.CurrentImprovements = manager.Upgrades[static_cast<size_t>(current)].Improvements;
    data.NewImprovements = manager.Upgrades[static_cast<size_t>(next)].Improvements;
  }
  return data;
}

}  // namespace FENK
