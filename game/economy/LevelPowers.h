#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>

#include "engine/math/BigInteger.h"

namespace FENK {

// Prices and incomes at a level: base × factor^level × 10^accuracy, truncated, with exactly the
// result of BigIntegerExtension::PowWithProjectAccuracy, but without its full-width powers. A
// factor with 14 decimals at level 1000 makes a power of some 15000 digits, of which only the
// leading hundred or so survive the division; here the result is pinned between two narrow
// bounds instead, and the full power is computed only when the bounds do not settle it. Results
// are kept, since they depend only on the table row, the level and the accuracy. Any thread.
class LevelPowers {
 public:
  static engine::BigInteger PowWithProjectAccuracy(const engine::BigInteger& base, double factor,
                                                   int32_t exponent);
  static engine::BigInteger PowWithProjectAccuracy(const engine::BigInteger& base, double factor,
                                                   int32_t exponent, int32_t accuracy);

  // The bounded computation alone: nothing when its bounds straddle an integer (or the factor is
  // not a positive decimal fraction), so the caller must take the full-width path.
  static std::optional<engine::BigInteger> TryNarrow(const engine::BigInteger& base, double factor,
                                                     int32_t exponent, int32_t accuracy);

  // For benchmarks and tests; results never depend on what the cache holds.
  static void ClearCache();
  static std::size_t CacheSize();
  // The cache starts over once full: a designer's sweep over thousands of levels must not grow
  // it without end, and a cold result costs only a few microseconds.
  static constexpr std::size_t MAX_CACHE_ENTRIES = 16384;
};

}  // namespace FENK
