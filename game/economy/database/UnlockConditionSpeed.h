#pragma once
#include <cstdint>

#include "game/economy/database/UnlockCondition.h"

namespace FENK {

// Gates the single speed level `Level` behind a condition on the object's manager.
struct UnlockConditionSpeed {
  int32_t Level = 0;
  ::FENK::UnlockCondition UnlockCondition;

  template <class V>
  void Fields(V& v) {
    v("Level", Level);
    v("UnlockCondition", UnlockCondition);
  }
};

}  // namespace FENK
