#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/economy/milestones/ManagerCards.h"

namespace FENK {

// What a building pays out once, when its income level reaches `Level`.
struct Milestone {
  std::string ObjectId;
  int32_t Level = 0;
  int32_t Coins = 0;
  std::vector<ManagerCards> Cards;

  template <class V>
  void Fields(V& v) {
    v("ObjectId", ObjectId);
    v("Level", Level);
    v("Coins", Coins);
    v("Cards", Cards);
  }
};

}  // namespace FENK
