#pragma once
#include <cstdint>
#include <string>

namespace FENK {

// Cards of one manager in a reward.
struct ManagerCards {
  std::string ManagerId;
  int32_t Count = 0;

  template <class V>
  void Fields(V& v) {
    v("ManagerId", ManagerId);
    v("Count", Count);
  }
};

}  // namespace FENK
