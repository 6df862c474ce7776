#pragma once
#include <vector>

#include "game/economy/managers/ManagerState.h"

namespace FENK {

// Saved under "managers": one entry per manager, in the order of their first card.
struct ManagersState {
  std::vector<ManagerState> Managers;

  template <class V>
  void Fields(V& v) {
    v("Managers", Managers);
  }
};

}  // namespace FENK
