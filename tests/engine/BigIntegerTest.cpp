/*
 * Checks BigInteger arithmetic, comparison, parsing, printing, digit counts and the cached powers
 * of ten. Expected results come from literal values, from identities such as a * a / a, or from
 * GMP's own text conversion. The tests are independent of each other and share only two helpers:
 * one turns text into a value, the other builds powers of ten without the table under test. Inputs
 * cluster around limits such as the ends of int64, 2^64 and the last cached power, where an error
 * by one is likeliest to show.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/math/BigInteger.h"

namespace {

using engine::BigInteger;

// Text that cannot be parsed is recorded as a failure and read as zero, so the calling test
// carries on instead of throwing on an empty optional.
BigInteger FromText(const std::string& text) {
  auto parsed = BigInteger::Parse(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  return parsed.value_or(BigInteger{});
}

// Independent of the table: builds 10^n by repeated multiplication.
BigInteger SlowPowerOfTen(uint32_t n) {
  BigInteger value = 1;
  for (uint32_t i = 0; i < n; ++i) value *= 10;
  return value;
}

TEST(BigIntegerTest, DivisionAndRemainderTruncateTowardZero) {
  struct Case {
    int64_t dividend, divisor, quotient, remainder;
  };
  // The remainder takes the dividend's sign, so quotient * divisor + remainder gives the dividend
  // back: -3 * 2 + -1 is -7, and -3 * -2 + 1 is 7.
  const Case cases[] = {
      {7, 2, 3, 1},   {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1}, {6, 3, 2, 0},
      {-6, 3, -2, 0}, {1, 5, 0, 1},    {-1, 5, 0, -1}, {0, -9, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dividend) + " / " + std::to_string(c.divisor));
    EXPECT_EQ(BigInteger(c.dividend) / c.divisor, BigInteger(c.quotient));
    EXPECT_EQ(BigInteger(c.dividend) % c.divisor, BigInteger(c.remainder));
  }
  // The same rule holds beyond 64 bits.
  const BigInteger big = -BigInteger::Pow(10, 30) - 7;
  // Rounding down would give a quotient one lower, ending in 1, and a remainder of 3.
  EXPECT_EQ((big / 10).ToString(), "-100000000000000000000000000000");
  EXPECT_EQ((big % 10).ToString(), "-7");
}

TEST(BigIntegerTest, DivisionByZeroThrowsWithAClearMessage) {
  BigInteger value = 5;
  try {
    value /= 0;
    FAIL() << "expected std::domain_error";
  } catch (const std::domain_error& error) {
    EXPECT_STREQ(error.what(), "BigInteger: division by zero");
  }
  // A default-constructed value is zero, and the remainder refuses it just as division does.
  EXPECT_THROW(value % BigInteger{}, std::domain_error);
  EXPECT_EQ(value, BigInteger(5)) << "a refused division leaves the value alone";
}

TEST(BigIntegerTest, ArithmeticBeyondSixtyFourBits) {
  const BigInteger max = std::numeric_limits<int64_t>::max();
  const BigInteger min = std::numeric_limits<int64_t>::min();
  EXPECT_EQ((max + 1).ToString(), "9223372036854775808");
  EXPECT_EQ((min - 1).ToString(), "-9223372036854775809");
  // The lowest int64 has no positive counterpart in 64 bits, so negation has to widen the value.
  EXPECT_EQ((-min).ToString(), "9223372036854775808");
  EXPECT_EQ((max * max).ToString(), "85070591730234615847396907784232501249");
  EXPECT_EQ(max * max / max, max);
  EXPECT_EQ(BigInteger::Pow(2, 100).ToString(), "1267650600228229401496703205376");
  // The top bit is set here, so going through a signed 64-bit value would print -1.
  EXPECT_EQ(BigInteger(std::numeric_limits<uint64_t>::max()).ToString(), "18446744073709551615");

  // The steps give 15, then -5, then 15, crossing zero twice.
  BigInteger accumulated = 10;
  accumulated += 5;
  accumulated -= 20;
  accumulated *= -3;
  EXPECT_EQ(accumulated, BigInteger(15));
}

TEST(BigIntegerTest, PowHandlesZeroExponentsAndNegativeBases) {
  struct Case {
    int64_t base;
    uint32_t exponent;
    const char* expected;
  };
  // An exponent of zero gives 1 for every base listed, zero included. With a negative base, an odd
  // exponent keeps the sign and an even one drops it.
  const Case cases[] = {
      {0, 0, "1"},
      {7, 0, "1"},
      {-7, 0, "1"},
      {0, 5, "0"},
      {-2, 3, "-8"},
      {-2, 4, "16"},
      {10, 20, "100000000000000000000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BigInteger::Pow(c.base, c.exponent).ToString(), c.expected)
        << c.base << "^" << c.exponent;
  }
}

TEST(BigIntegerTest, ComparisonsOrderBySignedValue) {
  // Must stay strictly ascending: the loops below take the index order as the expected order, for
  // both less-than and equality.
  const BigInteger values[] = {-BigInteger::Pow(10, 40),
                               BigInteger(std::numeric_limits<int64_t>::min()),
                               -1,
                               0,
                               1,
                               BigInteger(std::numeric_limits<int64_t>::max()),
                               BigInteger::Pow(10, 40)};
  for (std::size_t i = 0; i < std::size(values); ++i) {
    for (std::size_t j = 0; j < std::size(values); ++j) {
      EXPECT_EQ(values[i] < values[j], i < j) << i << " vs " << j;
      EXPECT_EQ(values[i] == values[j], i == j) << i << " vs " << j;
    }
  }
  // A plain integer may stand on either side of the comparison.
  EXPECT_TRUE(BigInteger(1000) >= 1000);
  EXPECT_TRUE(999 < BigInteger(1000));
}

TEST(BigIntegerTest, ConvertsToAndFromInt64AtTheLimits) {
  const int64_t values[] = {0,
                            1,
                            -1,
                            std::numeric_limits<int32_t>::min(),
                            std::numeric_limits<int64_t>::min(),
                            std::numeric_limits<int64_t>::max()};
  for (const int64_t value : values) {
    // ToInt64 returns an optional, so an empty result fails this comparison too.
    EXPECT_EQ(BigInteger(value).ToInt64(), value);
    EXPECT_EQ(BigInteger(value).ToString(), std::to_string(value));
  }
  EXPECT_EQ(BigInteger(int32_t{-42}).ToString(), "-42");
  // One step past either limit gives an empty result, not a wrapped number.
  EXPECT_FALSE((BigInteger(std::numeric_limits<int64_t>::max()) + 1).ToInt64().has_value());
  EXPECT_FALSE((BigInteger(std::numeric_limits<int64_t>::min()) - 1).ToInt64().has_value());
}

TEST(BigIntegerTest, SignZeroAndAbs) {
  EXPECT_EQ(BigInteger().Sign(), 0);
  EXPECT_TRUE(BigInteger().IsZero());
  // The sign is dropped from zero, so there is no separate negative zero.
  EXPECT_TRUE(FromText("-0").IsZero());
  EXPECT_EQ(BigInteger(-3).Sign(), -1);
  EXPECT_EQ(BigInteger::Pow(10, 50).Sign(), 1);
  EXPECT_EQ((-BigInteger::Pow(10, 50)).Abs(), BigInteger::Pow(10, 50));
}

TEST(BigIntegerTest, ParseAcceptsPlainDecimalText) {
  struct Case {
    const char* text;
    const char* expected;
  };
  // Leading zeros are accepted and do not survive into the printed text.
  const Case cases[] = {
      {"0", "0"},
      {"-0", "0"},
      {"007", "7"},
      {"-123", "-123"},
      {"999999999999999999", "999999999999999999"},    // the last length read without GMP
      {"9223372036854775808", "9223372036854775808"},  // just above int64
      {"-123456789012345678901234567890", "-123456789012345678901234567890"},
  };
  for (const Case& c : cases) EXPECT_EQ(FromText(c.text).ToString(), c.expected) << c.text;

  const std::string longText = "1" + std::string(400, '0') + "7";
  // One, 400 zeros and a 7 make 402 digits, which is 10^401 + 7.
  EXPECT_EQ(FromText(longText), SlowPowerOfTen(401) + 7);
  EXPECT_EQ(FromText("-" + longText).ToString(), "-" + longText);
}

TEST(BigIntegerTest, ParseRejectsEverythingButPlainDecimalText) {
  // Covers a missing or misplaced sign, spaces at either end and inside, separators, fractions,
  // exponents, hex and a digit from outside ASCII. The last entry goes wrong only at its final
  // character, after 32 good digits, so a long number must be checked to its end.
  const char* rejected[] = {"",
                            "-",
                            "--1",
                            "+1",
                            " 1",
                            "1 ",
                            "1 000",
                            "1,000",
                            "1.5",
                            "1.",
                            "-.5",
                            "1e5",
                            "0x1F",
                            "1F",
                            "abc",
                            "12a",
                            "-a",
                            "\t1",
                            "1\n",
                            "٣",
                            "1-",
                            "- 1",
                            "99999999999999999999999999999999x"};
  for (const char* text : rejected) {
    EXPECT_FALSE(BigInteger::Parse(text).has_value()) << '"' << text << '"';
    BigInteger untouched = 17;
    EXPECT_FALSE(BigInteger::TryParse(text, untouched)) << '"' << text << '"';
    EXPECT_EQ(untouched, BigInteger(17)) << "a failed TryParse leaves its target alone";
  }
  // An embedded terminator must not cut the text short.
  EXPECT_FALSE(BigInteger::Parse(std::string_view("12\0"
                                                  "3",
                                                  4))
                   .has_value());
}

TEST(BigIntegerTest, TryParseStoresTheValue) {
  BigInteger value;
  ASSERT_TRUE(BigInteger::TryParse("-98765432109876543210", value));
  EXPECT_EQ(value.ToString(), "-98765432109876543210");
}

TEST(BigIntegerTest, DecimalTextRoundTripsThroughParse) {
  BigInteger value = 1;
  for (int i = 0; i < 300; ++i) {
    // Grows by a little under one digit per step, so the 300 rounds cover lengths from one digit
    // to about 250, with varied digits.
    value = value * 7 + i;
    const BigInteger negative = -value;
    EXPECT_EQ(FromText(value.ToString()), value);
    EXPECT_EQ(FromText(negative.ToString()), negative);
  }
}

TEST(BigIntegerTest, ToStringMatchesGmpAcrossLimbSizes) {
  // Around every limb boundary and every nineteen-digit chunk boundary, up to past the sizes
  // that take the short conversion.
  std::vector<BigInteger> values;
  for (uint32_t k = 1; k <= 12; ++k) {
    for (const BigInteger& edge : {BigInteger::Pow(2, 64 * k), BigInteger::Pow(10, 19 * k)}) {
      // Five values per edge: just below, on and just above it, and two negatives. For k = 1 the
      // edges are 2^64 and 10^19.
      values.insert(values.end(), {edge - 1, edge, edge + 1, -edge, -(edge - 1)});
    }
  }
  for (const BigInteger& value : values) {
    // Given a null buffer, GMP allocates the text itself, and the caller has to release it; free
    // matches its default allocator.
    const std::unique_ptr<char, void (*)(void*)> expected(
        mpz_get_str(nullptr, 10, value.Mpz().get_mpz_t()), std::free);
    EXPECT_EQ(value.ToString(), expected.get());
    // The leading "x" shows that AppendDecimal adds to the string rather than replacing it.
    std::string appended = "x";
    value.AppendDecimal(appended);
    EXPECT_EQ(appended, std::string("x") + expected.get());
  }
}

TEST(BigIntegerTest, DecimalDigitCountIsExactAtEveryPowerOfTen) {
  // Zero counts as one digit, like its text "0".
  EXPECT_EQ(BigInteger().DecimalDigitCount(), 1u);
  // 10^(n-1) and 10^n - 1 bound the n-digit numbers; GMP's estimate overshoots at many of them.
  BigInteger power = 1;
  for (uint32_t digits = 1; digits <= 450; ++digits) {
    // At digits = 3 power is 100 and largest is 999, the two ends of the three-digit range. The
    // sign does not count as a digit.
    const BigInteger largest = power * 10 - 1;
    EXPECT_EQ(power.DecimalDigitCount(), digits) << "10^" << digits - 1;
    EXPECT_EQ((-power).DecimalDigitCount(), digits) << "-10^" << digits - 1;
    EXPECT_EQ(largest.DecimalDigitCount(), digits) << "10^" << digits << " - 1";
    EXPECT_EQ((-largest).DecimalDigitCount(), digits) << "-(10^" << digits << " - 1)";
    // Keeps power equal to 10^(digits - 1) for the next round.
    power *= 10;
  }
}

TEST(BigIntegerTest, DecimalDigitCountMatchesTheDecimalText) {
  // Mixed sizes, including values around 2^64 where the one-limb shortcut ends.
  std::vector<BigInteger> values = {BigInteger(std::numeric_limits<uint64_t>::max()),
                                    BigInteger(std::numeric_limits<uint64_t>::max()) + 1,
                                    BigInteger::Pow(2, 64) - 1, BigInteger::Pow(2, 200)};
  BigInteger value = 3;
  // The assignment both advances value and yields what is stored. Each step adds a little over one
  // digit, ending beyond 220 digits.
  for (int i = 0; i < 200; ++i) values.push_back(value = value * 13 + 11);
  for (const BigInteger& v : values) {
    EXPECT_EQ(v.DecimalDigitCount(), v.ToString().size()) << v;
  }
}

TEST(BigIntegerTest, DecimalDigitCountBeyondTheCachedPowers) {
  const uint32_t digits = BigInteger::MAX_CACHED_POWER_OF_TEN + 10;
  // The exponent is MAX_CACHED_POWER_OF_TEN + 9, so no cached entry is as large as this number.
  const BigInteger power = BigInteger::Pow(10, digits - 1);
  EXPECT_EQ(power.DecimalDigitCount(), digits);
  // One less than a power of ten is all nines and one digit shorter.
  EXPECT_EQ((power - 1).DecimalDigitCount(), digits - 1);
}

TEST(BigIntegerTest, PowerOfTenTableIsExact) {
  // 10^19 is the last power that fits in 64 bits and 10^20 the first that does not. The final
  // exponent is the last one the table accepts.
  const uint32_t exponents[] = {
      0, 1, 19, 20, 63, 64, 65, 127, 128, 400, BigInteger::MAX_CACHED_POWER_OF_TEN};
  for (const uint32_t n : exponents) {
    EXPECT_EQ(BigInteger::PowerOfTen(n).ToString(), "1" + std::string(n, '0')) << n;
  }
  // One entry is the same object on every call: callers may keep the reference.
  EXPECT_EQ(&BigInteger::PowerOfTen(300), &BigInteger::PowerOfTen(300));
}

TEST(BigIntegerTest, PowerOfTenBeyondTheTableIsRefusedWithAClearMessage) {
  try {
    (void)BigInteger::PowerOfTen(BigInteger::MAX_CACHED_POWER_OF_TEN + 1);
    FAIL() << "expected std::out_of_range";
  } catch (const std::out_of_range& error) {
    // The text holds the number itself, so it ties this test to a limit of 4095 and has to change
    // along with the constant.
    EXPECT_NE(std::string(error.what()).find("10^4096 is beyond the cached table"),
              std::string::npos)
        << error.what();
  }
}

TEST(BigIntegerTest, PowerOfTenTableBuildsSafelyFromSeveralThreads) {
  std::vector<std::thread> threads;
  // One counter per thread: each thread writes only its own element, so no lock is needed.
  std::vector<int> mismatches(4, 0);
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t, &mismatches] {
      // The threads interleave: the first takes 3000, 3004 and so on, the second 3001, 3005.
      // Together they ask for each exponent from 3000 to 3999 once. 10^n has n + 1 digits.
      for (uint32_t n = 3000 + t; n < 4000; n += 4) {
        if (BigInteger::PowerOfTen(n).DecimalDigitCount() != n + 1) ++mismatches[t];
      }
    });
  }
  // All threads must be joined before the counters are read, and GoogleTest checks stay on the
  // main thread.
  for (auto& thread : threads) thread.join();
  for (const int count : mismatches) EXPECT_EQ(count, 0);
}

TEST(BigIntegerTest, StreamsAsDecimalText) {
  std::ostringstream out;
  out << -BigInteger::Pow(10, 20);
  EXPECT_EQ(out.str(), "-100000000000000000000");
}

}  // namespace
