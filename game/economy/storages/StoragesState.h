#pragma once
#include <vector>

#include "game/economy/storages/Storage.h"

namespace FENK {

// Saved under "storages": one record per storage, in the order of their first save.
struct StoragesState {
  std::vector<::FENK::Storages::Storage> Storages;

  template <class V>
  void Fields(V& v) {
    v("Storages", Storages);
  }
};

}  // namespace FENK
