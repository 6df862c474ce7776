#pragma once
#include <cstdint>
#include <string>

namespace VARN {

// One item a rewarded ad grants, as the mediation service names it.
struct AdsReward {
  std::string Name;
  int32_t Count = 0;

  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("Count", Count);
  }
};

}  // namespace VARN
