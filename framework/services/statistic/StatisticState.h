#pragma once
#include <cstdint>
#include <vector>

namespace VARN {

// Saved under "game_statistic".
struct StatisticState {
  int32_t SessionCount = 0;
  int64_t FirstLaunchTimestamp = 0;  // local ticks of the first launch
  std::vector<int32_t> TutorialNumerationIdx;

  template <class V>
  void Fields(V& v) {
    v("SessionCount", SessionCount);
    v("FirstLaunchTimestamp", FirstLaunchTimestamp);
    v("TutorialNumerationIdx", TutorialNumerationIdx);
  }
};

}  // namespace VARN
