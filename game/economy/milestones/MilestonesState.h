#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace FENK {

// The milestone levels of one building whose rewards were credited.
struct PaidMilestones {
  std::string ObjectId;
  std::vector<int32_t> Levels;

  template <class V>
  void Fields(V& v) {
    v("ObjectId", ObjectId);
    v("Levels", Levels);
  }
};

// Saved under "milestones", in the same save as the levels and the balances it pays into, so a
// reward and the level that earned it are kept or lost together.
struct MilestonesState {
  std::vector<PaidMilestones> Paid;

  template <class V>
  void Fields(V& v) {
    v("Paid", Paid);
  }
};

}  // namespace FENK
