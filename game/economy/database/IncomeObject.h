#pragma once
#include <string>
#include <vector>

#include "game/economy/database/Income.h"
#include "game/economy/database/Speed.h"
#include "game/economy/database/UnlockCondition.h"

namespace FENK {

// An earning building of the hub (a spawner, processor, refill station or shop).
struct IncomeObject {
  std::string Id;     // also its key in saved state, triggers and strings
  std::string Group;  // the objects between which the income window pages
  ::FENK::Income Income;
  ::FENK::Speed Speed;
  // All must hold for the object to unlock; without any it is open from the start.
  std::vector<UnlockCondition> UnlockConditions;

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("Group", Group);
    v("Income", Income);
    v("Speed", Speed);
    v("UnlockConditions", UnlockConditions);
  }
};

}  // namespace FENK
