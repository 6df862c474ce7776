#pragma once
#include <vector>

#include "game/economy/transport/TransportUnit.h"

namespace FENK {

// Saved under "transport".
struct TransportState {
  std::vector<TransportUnit> TransportUnits;  // in the order of unlocking

  template <class V>
  void Fields(V& v) {
    v("TransportUnits", TransportUnits);
  }
};

}  // namespace FENK
