// Prices and incomes at a level come from LevelPowers, which must give exactly what the
// full-width reference computation gives, whatever path it takes and whatever it has cached.
#include <gtest/gtest.h>

#include <vector>

#include "engine/math/BigInteger.h"
#include "game/economy/BigIntegerExtension.h"
#include "game/economy/LevelPowers.h"

namespace {

using engine::BigInteger;
using FENK::BigIntegerExtension;
using FENK::LevelPowers;

TEST(IncomeObjectsLevelPowersTest, EqualsTheFullWidthReferenceColdAndWarm) {
  // Table factors are single precision widened to double, so 1.15f acts as 1.14999997615814.
  const std::vector<double> factors = {
      1.15f, 1.07f, 1.5, 2.5, 0.9f, 1.0, 3.0, 1.2f, 1.5f, 1e-7, 1.00000011920929, 123.456};
  const std::vector<int32_t> exponents = {-1, 0, 1, 2, 3, 7, 50, 99, 100, 1000, 1001, 2500, 5000};
  const std::vector<BigInteger> bases = {
      1,
      7,
      -5,
      0,
      BigInteger::Parse("125000000000").value(),
      BigInteger::Parse("1180591620717411303424").value()};  // 2^70: too wide for the cache key
  LevelPowers::ClearCache();
  for (int32_t accuracy : {0, 2, 9}) {
    for (double factor : factors) {
      for (int32_t exponent : exponents) {
        for (const BigInteger& base : bases) {
          const BigInteger expected =
              BigIntegerExtension::PowWithProjectAccuracy(base, factor, exponent, accuracy);
          SCOPED_TRACE(testing::Message() << base << " x " << factor << "^" << exponent
                                          << " at accuracy " << accuracy);
          ASSERT_EQ(LevelPowers::PowWithProjectAccuracy(base, factor, exponent, accuracy),
                    expected);
          ASSERT_EQ(LevelPowers::PowWithProjectAccuracy(base, factor, exponent, accuracy), expected)
              << "from the cache";
        }
      }
    }
  }
}

TEST(IncomeObjectsLevelPowersTest, HighLevelsAreSettledWithoutTheFullWidthPower) {
  // If the bounds stopped settling ordinary table values, every price would silently take the
  // slow path again.
  for (int32_t level : {2, 100, 1000, 5000, 20000}) {
    for (double factor : {1.15f, 1.07f, 1.2f}) {
      auto narrow = LevelPowers::TryNarrow(125000, factor, level, 2);
      ASSERT_TRUE(narrow.has_value()) << factor << "^" << level;
      EXPECT_EQ(*narrow, BigIntegerExtension::PowWithProjectAccuracy(125000, factor, level, 2));
    }
  }
}

TEST(IncomeObjectsLevelPowersTest, BadArgumentsFailAsTheReferenceDoes) {
  EXPECT_THROW(LevelPowers::PowWithProjectAccuracy(1, 1.15, 10, 10), std::invalid_argument);
  EXPECT_THROW(
      LevelPowers::PowWithProjectAccuracy(1, std::numeric_limits<double>::infinity(), 10, 2),
      std::invalid_argument);
}

TEST(IncomeObjectsLevelPowersTest, TheCacheStaysBounded) {
  LevelPowers::ClearCache();
  for (int32_t level = 2; level < static_cast<int32_t>(LevelPowers::MAX_CACHE_ENTRIES) + 100;
       ++level)
    LevelPowers::PowWithProjectAccuracy(3, 1.01, level, 0);
  EXPECT_LE(LevelPowers::CacheSize(), LevelPowers::MAX_CACHE_ENTRIES);
  EXPECT_EQ(LevelPowers::PowWithProjectAccuracy(3, 1.01, 2, 0), BigInteger(3));
}

}  // namespace
