#pragma once
#include <string>

#include "game/economy/database/Manager.h"

namespace FENK {

// The card background of one rarity, as a sprite resource path.
struct ManagerCardBackgroung {
  ManagerRarity Rarity = ManagerRarity::Common;
  std::string Background;

  template <class V>
  void Fields(V& v) {
    v("Rarity", Rarity);
    v("Background", Background);
  }
};

}  // namespace FENK
