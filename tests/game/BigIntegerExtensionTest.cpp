/*
 * Checks the exact money arithmetic on big integers and the short text made from it. A double
 * factor is first turned into a whole numerator and a number of decimal places; the multiply and
 * power functions then work on integers only and divide once at the end, cutting toward zero.
 * Amounts are fixed point, with an accuracy of 0 to 9 places. Powers are kept in a bounded cache
 * shared by all callers, so tests that depend on its contents clear it first and compare with a
 * result computed without it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "game/economy/BigIntegerExtension.h"
#include "game/economy/LongExtension.h"

namespace {

using engine::BigInteger;
using FENK::BigIntegerExtension;

// Lets the tables hold amounts too long for an integer literal. Text that does not parse fails the
// test but does not stop it; the amount is then zero.
BigInteger Amount(const std::string& text) {
  auto parsed = BigInteger::Parse(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  return parsed.value_or(BigInteger{});
}

// Returns the message of the expected exception, or a fixed sentence when nothing is thrown, so a
// comparison fails with readable text. Any other exception type passes through to the test
// framework.
template <typename Call>
std::string MessageOf(Call call) {
  try {
    call();
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  return "no std::invalid_argument";
}

// The factor equals numerator / 10^decimals: 1.15 is 115 with 2 decimals.
struct FactorCase {
  double value;
  const char* numerator;
  uint32_t decimals;
};

TEST(DecimalFactorTest, ReadsTheFifteenDigitGeneralText) {
  // The factor is written with fifteen significant digits; the digits without the point form the
  // numerator and those after the point are counted as decimals. So 123456.789 becomes 123456789
  // with 3. This drops the binary noise of a double, which would otherwise end up in every price.
  const FactorCase cases[] = {
      {1.15, "115", 2},
      {2.0, "2", 0},
      {0.5, "5", 1},
      {1.0, "1", 0},
      {0.0, "0", 0},
      {-0.0, "0", 0},
      {-1.15, "-115", 2},
      {0.1 + 0.2, "3", 1},    // 0.30000000000000004 has fifteen digits "0.3"
      {1.1 * 1.1, "121", 2},  // 1.2100000000000002
      {0.7, "7", 1},
      {123456.789, "123456789", 3},
      {0.0001, "1", 4},  // the smallest factor still written without an exponent
      {0.000123456789012345, "123456789012345", 18},
      {999999999999999.0, "999999999999999", 0},  // fifteen digits, still no exponent
      {1.0000000000000002, "1", 0},               // the sixteenth digit is dropped
      {2.675, "2675", 3},
      // The exponent form has no separator: d = 0 and n is the factor rounded.
      {0.00001, "0", 0},
      {-2.5e-7, "0", 0},
      {1e15, "1000000000000000", 0},
      {1.5e15, "1500000000000000", 0},
      {1e20, "100000000000000000000", 0},
      {123456789012345678.0, "123456789012345680", 0},  // the double's own digits, not the text's
      {1000000000000000.5, "1000000000000000", 0},      // a tie rounds to even
      {1000000000000001.5, "1000000000000002", 0},
      {-1000000000000000.75, "-1000000000000001", 0},
  };
  for (const FactorCase& c : cases) {
    SCOPED_TRACE(c.value);
    const auto factor = BigIntegerExtension::ToDecimalFactor(c.value);
    EXPECT_EQ(factor.numerator.ToString(), c.numerator);
    EXPECT_EQ(factor.decimals, c.decimals);
  }
}

TEST(DecimalFactorTest, ParsesEitherSeparatorAndTheExponentForm) {
  struct Case {
    const char* text;
    const char* numerator;
    uint32_t decimals;
  };
  // Text is read digit by digit rather than through a double, so trailing zeros count ("1.50" is
  // 150 with 2) and more than fifteen digits survive. The exponent form is rounded to a whole
  // number instead: 7.5E-1 becomes 1 and 1.5e0 becomes 2.
  const Case cases[] = {
      {"1.15", "115", 2},
      {"1,15", "115", 2},
      {"-0,5", "-5", 1},
      {"2", "2", 0},
      {"1.50", "150", 2},
      {"1e-05", "0", 0},
      {"2,5e+15", "2500000000000000", 0},
      {"7.5E-1", "1", 0},
      {"1.5e0", "2", 0},
      {"12345678901234567890.5", "123456789012345678905", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto factor = BigIntegerExtension::ParseDecimalFactor(c.text);
    ASSERT_TRUE(factor.has_value());
    EXPECT_EQ(factor->numerator.ToString(), c.numerator);
    EXPECT_EQ(factor->decimals, c.decimals);
  }
}

TEST(DecimalFactorTest, ParseRejectsTextThatIsNoGeneralForm) {
  // The whole text must match: no plus sign, no blanks, digits on both sides of a single
  // separator, and digits after an exponent mark. Words and hexadecimal forms that C number
  // parsers accept are refused, and so is 1e999, which exceeds the range of a double.
  const char* rejected[] = {"",     "-",     "+1.5",  " 1.5",  "1.5 ", "1.", ".5",
                            "1..5", "1.2.3", "1,2,3", "1e",    "1e+",  "e5", "1.5e5x",
                            "nan",  "inf",   "1e999", "0x1p3", "1_0"};
  for (const char* text : rejected) {
    EXPECT_FALSE(BigIntegerExtension::ParseDecimalFactor(text).has_value()) << '"' << text << '"';
  }
}

TEST(DecimalFactorTest, NonFiniteFactorsAreRefusedWithAClearMessage) {
  const double bad[] = {std::numeric_limits<double>::quiet_NaN(),
                        std::numeric_limits<double>::infinity(),
                        -std::numeric_limits<double>::infinity()};
  for (const double value : bad) {
    const std::string message = MessageOf([&] { BigIntegerExtension::Multiple(7, value); });
    EXPECT_NE(message.find("a decimal factor must be a finite number, got"), std::string::npos)
        << message;
    // An exponent of 0 leaves the factor out of the result, yet a non-finite factor is still
    // refused.
    EXPECT_THROW(BigIntegerExtension::PowWithProjectAccuracy(7, value, 0, 2),
                 std::invalid_argument);
    EXPECT_THROW(BigIntegerExtension::MultipleWithProjectAccuracy(7, value, 2),
                 std::invalid_argument);
  }
}

TEST(BigIntegerExtensionTest, AccuracyOutsideTheScaleRangeIsRefusedWithAClearMessage) {
  // -1 and 10 lie just outside the allowed range on either side; 1000 is far beyond it.
  for (const int32_t accuracy : {-1, 10, 1000}) {
    EXPECT_EQ(MessageOf([&] { BigIntegerExtension::ToProjectAccuracy(1, accuracy); }),
              "money accuracy must lie in 0 to 9, got " + std::to_string(accuracy));
    EXPECT_THROW(BigIntegerExtension::ToFormatString(1, accuracy), std::invalid_argument);
    EXPECT_THROW(BigIntegerExtension::MultipleWithProjectAccuracy(1, 1.5, accuracy),
                 std::invalid_argument);
    EXPECT_THROW(BigIntegerExtension::PowWithProjectAccuracy(1, 1.5, 3, accuracy),
                 std::invalid_argument);
  }
}

TEST(BigIntegerExtensionTest, ADivisorTooLargeToBuildIsRefusedWithAClearMessage) {
  // 1.155 has three places, so its divisor at the largest level would be 10^6442450941.
  try {
    (void)BigIntegerExtension::PowWithProjectAccuracy(1, 1.155, std::numeric_limits<int32_t>::max(),
                                                      0);
    FAIL() << "expected std::invalid_argument";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "PowWithProjectAccuracy: the divisor 10^6442450941 is too large");
  }
}

TEST(BigIntegerExtensionTest, ToProjectAccuracyScalesWholeAmounts) {
  // Scaling multiplies by 10^accuracy and keeps the sign: 5 at two places is 500. The last case
  // shows that the amount is not limited to 64 bits.
  EXPECT_EQ(BigIntegerExtension::ToProjectAccuracy(5, 0), BigInteger(5));
  EXPECT_EQ(BigIntegerExtension::ToProjectAccuracy(5, 2), BigInteger(500));
  EXPECT_EQ(BigIntegerExtension::ToProjectAccuracy(-5, 9), BigInteger(-5000000000));
  EXPECT_EQ(BigIntegerExtension::ToProjectAccuracy(BigInteger::Pow(10, 30), 9),
            BigInteger::Pow(10, 39));
}

TEST(BigIntegerExtensionTest, ToFormatStringReadsFixedPoint) {
  // 123456 at two places is 1234.56, shown in thousands as "1,23K" with the further digits cut.
  // Below a thousand the separator is a point, and zero is written without decimals whatever the
  // accuracy.
  EXPECT_EQ(BigIntegerExtension::ToFormatString(123456, 2), "1,23K");
  EXPECT_EQ(BigIntegerExtension::ToFormatString(105, 2), "1.05");
  EXPECT_EQ(BigIntegerExtension::ToFormatString(0, 9), "0");
}

TEST(BigIntegerExtensionTest, MultipleAppliesTheFactorExactlyAndTruncatesOnce) {
  struct Case {
    BigInteger amount;
    double factor;
    const char* expected;
  };
  // The result is amount * numerator / 10^decimals: 7 * 115 / 100 = 8.05, cut to 8. Negative
  // results are cut toward zero as well, so -1.5 gives -1. The 30-digit amount would lose digits
  // if the product went through a double.
  const Case cases[] = {
      {3, 1.0, "3"},
      {Amount("123456789012345678901234567890"), 1.0, "123456789012345678901234567890"},
      {3, 0.5, "1"},
      {-3, 0.5, "-1"},  // toward zero, not down
      {3, -0.5, "-1"},
      {1000, 1.15, "1150"},
      {7, 1.15, "8"},  // 8.05
      {7, 0.0, "0"},
      {10, 0.1 + 0.2, "3"},  // the factor is 3/10, not 0.30000000000000004
      {1000000, 0.000123456789012345, "123"},
      {5, 0.00001, "0"},  // exponent form: the factor rounds to 0
      {3, 1e20, "300000000000000000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BigIntegerExtension::Multiple(c.amount, c.factor).ToString(), c.expected)
        << c.amount << " x " << c.factor;
  }
}

TEST(BigIntegerExtensionTest, MultipleWithProjectAccuracyScalesBeforeTheDivision) {
  struct Case {
    BigInteger amount;
    double factor;
    int32_t accuracy;
    const char* expected;
  };
  // The order is amount * numerator * 10^accuracy, then the one division. Dividing first would
  // turn 7 * 1.15 into 8 and then 800 at two places, instead of 805.
  const Case cases[] = {
      {7, 1.15, 0, "8"},
      {7, 1.15, 2, "805"},  // 7 * 115 * 100 / 100, nothing lost to an early
                            // cut
      {7, 1.15, 1, "80"},   // 80.5
      {-7, 1.15, 1, "-80"},
      {1, 0.333, 2, "33"},
      {1, 0.333, 9, "333000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(
        BigIntegerExtension::MultipleWithProjectAccuracy(c.amount, c.factor, c.accuracy).ToString(),
        c.expected)
        << c.amount << " x " << c.factor << " at " << c.accuracy;
  }
}

TEST(BigIntegerExtensionTest, PowWithProjectAccuracyDividesOnceAfterEveryProduct) {
  struct Case {
    BigInteger amount;
    double factor;
    int32_t exponent;
    int32_t accuracy;
    const char* expected;
  };
  // The result is amount * numerator^exponent * 10^accuracy / 10^(decimals * exponent). For 1000
  // and 1.15^3 that is 1000 * 1520875 / 1000000 = 1520.875, cut to 1520, or to 152087 at two
  // places. Odd powers of a negative factor keep the minus sign and even ones lose it. With
  // exponent 0 even a factor of 0 leaves the amount whole.
  const Case cases[] = {
      {1000, 1.15, 3, 0, "1520"},  // 1000 * 115^3 / 100^3 = 1520.875
      {1000, 1.15, 3, 2, "152087"},
      {-1000, 1.15, 3, 0, "-1520"},
      {1, 1.5, 2, 0, "2"},  // 2.25: cutting after each step would give 1
      {3, 0.5, 2, 0, "0"},
      {3, 2.0, 10, 0, "3072"},
      {3, -1.5, 3, 0, "-10"},  // -10.125
      {3, -1.5, 2, 0, "6"},
      // An exponent of 0 or less only scales into fixed point.
      {1234, 1.15, 0, 2, "123400"},
      {1234, 1.15, -1, 2, "123400"},
      {1234, 1.15, std::numeric_limits<int32_t>::min(), 0, "1234"},
      {-5, 0.0, 0, 3, "-5000"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount.ToString() + " x " + std::to_string(c.factor) + "^" +
                 std::to_string(c.exponent) + " at " + std::to_string(c.accuracy));
    EXPECT_EQ(
        BigIntegerExtension::PowWithProjectAccuracy(c.amount, c.factor, c.exponent, c.accuracy)
            .ToString(),
        c.expected);
  }
}

// The exact result computed without the cache.
BigInteger ExpectedPow(const BigInteger& amount, uint32_t numerator, uint32_t decimals,
                       uint32_t exponent, uint32_t accuracy) {
  // Operators run from left to right, so the division comes last and cuts only once. It uses
  // BigInteger's own power function and takes the numerator and decimals from the caller, which
  // makes it independent of the code under test.
  return amount * BigInteger::Pow(numerator, exponent) * BigInteger::Pow(10, accuracy) /
         BigInteger::Pow(BigInteger::Pow(10, decimals), exponent);
}

TEST(BigIntegerExtensionTest, PowAtHighLevelsIsExact) {
  // Starts with an empty cache, so the first call for each case has to compute its power rather
  // than find one left by another test.
  BigIntegerExtension::ClearPowerCache();
  const BigInteger amount = Amount("987654321987654321");
  struct Case {
    double factor;
    uint32_t numerator, decimals, exponent;
  };
  // numerator and decimals must be the split of factor, since the expected value is built from
  // them: 1.000123 is 1000123 with 6. The last factor is below one, so its power shrinks while its
  // divisor still grows.
  const Case cases[] = {{1.15, 115, 2, 1000},
                        {1.07, 107, 2, 999},
                        {1.5, 15, 1, 2500},
                        {1.000123, 1000123, 6, 700},
                        {0.999, 999, 3, 1000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.factor) + "^" + std::to_string(c.exponent));
    const BigInteger expected = ExpectedPow(amount, c.numerator, c.decimals, c.exponent, 6);
    const auto exponent = static_cast<int32_t>(c.exponent);
    EXPECT_EQ(BigIntegerExtension::PowWithProjectAccuracy(amount, c.factor, exponent, 6), expected);
    // The second call is served from the cache and must give the same amount.
    EXPECT_EQ(BigIntegerExtension::PowWithProjectAccuracy(amount, c.factor, exponent, 6), expected);
    // A cached power serves any amount and accuracy.
    EXPECT_EQ(BigIntegerExtension::PowWithProjectAccuracy(-amount * 3, c.factor, exponent, 0),
              ExpectedPow(-amount * 3, c.numerator, c.decimals, c.exponent, 0));
  }
}

TEST(BigIntegerExtensionTest, PowCacheStaysBoundedAndCorrectWhenEntriesAreDropped) {
  BigIntegerExtension::ClearPowerCache();
  const BigInteger amount = 1000000;
  // Fifty more levels than the cache has room for, so entries must be dropped along the way.
  const auto levels = static_cast<int32_t>(BigIntegerExtension::POWER_CACHE_ENTRIES + 50);
  for (int32_t level = 1; level <= levels; ++level) {
    (void)BigIntegerExtension::PowWithProjectAccuracy(amount, 1.15, level, 2);
  }
  // An upper bound rather than an exact size, which leaves the cache free to drop several entries
  // at once.
  EXPECT_LE(BigIntegerExtension::PowerCacheSize(), BigIntegerExtension::POWER_CACHE_ENTRIES);
  // Level 1 was dropped first; it is rebuilt with the same result.
  EXPECT_EQ(BigIntegerExtension::PowWithProjectAccuracy(amount, 1.15, 1, 2),
            ExpectedPow(amount, 115, 2, 1, 2));
  EXPECT_EQ(BigIntegerExtension::PowWithProjectAccuracy(amount, 1.15, levels, 2),
            ExpectedPow(amount, 115, 2, static_cast<uint32_t>(levels), 2));
}

TEST(BigIntegerExtensionTest, PowCacheIsSafeFromTwoThreads) {
  BigIntegerExtension::ClearPowerCache();
  const BigInteger amount = 777;
  // Filled before the second thread starts and only read afterwards, so both threads can use it
  // without a lock.
  std::vector<BigInteger> expected;
  for (uint32_t level = 1; level <= 300; ++level) {
    expected.push_back(ExpectedPow(amount, 115, 2, level, 2));
  }
  // One counter per thread, so neither writes to the other's. The threads only count, and the
  // checks run on the main thread after the join.
  std::vector<int> mismatches(2, 0);
  auto work = [&](int thread) {
    // Both threads ask for the same levels in the same order, which makes them likely to look up
    // and store the same power together. The second round repeats levels that have already been
    // computed.
    for (int round = 0; round < 2; ++round) {
      for (int32_t level = 1; level <= 300; ++level) {
        const BigInteger result =
            BigIntegerExtension::PowWithProjectAccuracy(amount, 1.15, level, 2);
        // Levels start at 1 and the vector at 0.
        if (result != expected[static_cast<std::size_t>(level - 1)]) ++mismatches[thread];
      }
    }
  };
  std::thread other(work, 1);
  work(0);
  // The other thread must have finished before its counter is read; destroying a thread that was
  // not joined would also end the program.
  other.join();
  EXPECT_EQ(mismatches[0], 0);
  EXPECT_EQ(mismatches[1], 0);
}

TEST(LongExtensionTest, FormatsWholeCounts) {
  struct Case {
    int64_t value;
    const char* expected;
  };
  // Counts have no decimal places, so 1050 is one thousand and fifty, "1,05K", with the zero kept.
  // The smallest int64_t has no positive counterpart in its type; it is expected as its full
  // digits, without a suffix.
  const Case cases[] = {
      {0, "0"},
      {1050, "1,05K"},
      {1234567890123456789, "1,23ab"},
      {std::numeric_limits<int64_t>::max(), "9,22ab"},
      {std::numeric_limits<int64_t>::min(), "-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(FENK::LongExtension::ToFormatString(c.value), c.expected);
}

}  // namespace
