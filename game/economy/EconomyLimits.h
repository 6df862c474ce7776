#pragma once
#include <cstdint>

namespace FENK {

// The bounds the economy is computed within. Saved records and the designer tool are held to
// them, so no price, income or level arithmetic ever runs on a value the game cannot reach.
struct EconomyLimits {
  // The highest income or transport level. Prices grow by a factor above 1 per level, so long
  // before this level they pass every amount the notation can name and no player reaches it;
  // a power at this level still takes microseconds.
  static constexpr int32_t MAX_LEVEL = 10000;
  // The longest offline-income cap a record may hold, in minutes (a week). A new game has two
  // hours and nothing in the game raises it past this.
  static constexpr int32_t MAX_OFFLINE_MINUTES = 7 * 24 * 60;
};

}  // namespace FENK
