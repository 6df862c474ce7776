#pragma once
#include <cstdint>
#include <vector>

#include "game/economy/income/ObjectState.h"

namespace FENK {

// Saved under "income_objects".
struct IncomeObjectsState {
  static constexpr int32_t DEFAULT_MAX_TIME_OFFLINE_INCOME = 120;  // minutes

  std::vector<ObjectState> Objects;  // in the order of unlocking
  // Local wall clock when the player was last known to be playing (the last offline-income
  // settlement, save or loss of focus), 100-ns ticks.
  int64_t LastTimeInGame = 0;
  int32_t MaxTimeOfflineIncome = DEFAULT_MAX_TIME_OFFLINE_INCOME;  // cap of offline income
  // Local wall clock when the doubled income of a watched video runs out, 100-ns ticks; 0 when
  // none ran. The countdown itself is a timer; this is what settles the time away.
  int64_t DoubleIncomeEndsAt = 0;

  // A new game: nothing unlocked yet, stamped now.
  static IncomeObjectsState Default();

  template <class V>
  void Fields(V& v) {
    v("Objects", Objects);
    v("LastTimeInGame", LastTimeInGame);
    v("MaxTimeOfflineIncome", MaxTimeOfflineIncome);
    v("DoubleIncomeEndsAt", DoubleIncomeEndsAt);
  }
};

}  // namespace FENK
