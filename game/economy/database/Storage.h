#pragma once
#include <cstdint>
#include <string>

namespace FENK {

// A cargo storage of the hub, by the save id of its scene storage.
struct Storage {
  std::string Id;
  int32_t Capacity = 0;  // barrels it holds

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("Capacity", Capacity);
  }
};

}  // namespace FENK
