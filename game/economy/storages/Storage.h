#pragma once
#include <cstdint>
#include <string>

namespace FENK::Storages {

// How many barrels one scene storage held at the last save, by its save id.
struct Storage {
  std::string Id;
  int32_t CargoCount = 0;

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("CargoCount", CargoCount);
  }
};

}  // namespace FENK::Storages
