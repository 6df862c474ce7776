#pragma once
#include <cstdint>

#include "game/economy/database/Improvement.h"

namespace FENK {

// An improvement that holds from speed level `Level` on (the visual stages of a building).
struct ImprovementSpeed {
  int32_t Level = 0;
  ::FENK::Improvement Improvement;

  template <class V>
  void Fields(V& v) {
    v("Level", Level);
    v("Improvement", Improvement);
  }
};

}  // namespace FENK
