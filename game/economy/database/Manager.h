#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/economy/database/UpgradeManager.h"

namespace FENK {

enum class ManagerRarity : int32_t { Common = 0, Rare = 1, Epic = 2 };

// A character who works for one income object or transport; row i of `Upgrades` is the level-up
// from level i to level i + 1.
struct Manager {
  std::string Id;
  std::string ObjectId;  // the income object or transport it works for
  ManagerRarity Rarity = ManagerRarity::Common;
  std::vector<UpgradeManager> Upgrades;

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("ObjectId", ObjectId);
    v("Rarity", Rarity);
    v("Upgrades", Upgrades);
  }
};

}  // namespace FENK
