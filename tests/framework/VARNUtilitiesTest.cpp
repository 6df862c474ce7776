/*
 * Compares the number, time, random and enum helpers with results written out by hand. Most of the
 * number checks run through one parameterised test that feeds the same case to the big-integer and
 * the 64-bit overload. The chosen notation and the random seed are static state of VARNUtilities,
 * so the test that switches notation switches it back, and tests that depend on particular draws
 * set the seed first.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/core/helpers/IntExtension.h"
#include "framework/core/helpers/VARNUtilities.h"

namespace {

using engine::BigInteger;
using VARN::VARNUtilities;

// Builds amounts too long for an integer literal. Unparsable text fails the test but does not stop
// it, so an empty BigInteger stands in instead of reading an empty optional.
BigInteger Amount(const std::string& text) {
  auto parsed = BigInteger::Parse(text);
  EXPECT_TRUE(parsed.has_value()) << text;
  return parsed.value_or(BigInteger{});
}

BigInteger TenTo(uint32_t n) { return BigInteger::Pow(10, n); }

// accuracy is the number of decimals implied in the stored integer: 105 at accuracy 2 stands for
// 1.05, and 100000 at accuracy 2 stands for 1000 and is expected as 1K.
struct FormatCase {
  BigInteger amount;
  int32_t accuracy;
  std::string expected;
};

// Huge amounts are shortened so test listings stay readable.
void PrintTo(const FormatCase& c, std::ostream* out) {
  std::string digits = c.amount.ToString();
  // The digit count keeps long powers of ten apart in a listing, since their first twelve digits
  // are the same.
  if (digits.size() > 24)
    digits = digits.substr(0, 12) + "...(" + std::to_string(digits.size()) + " digits)";
  std::string expected = c.expected.size() > 24 ? c.expected.substr(0, 12) + "..." : c.expected;
  *out << digits << " at accuracy " << c.accuracy << " -> " << expected;
}

class GetFormatLargeNumberTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(GetFormatLargeNumberTest, WritesTheCompactNotation) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(VARNUtilities::GetFormatLargeNumber(c.amount, c.accuracy), c.expected);
  // The 64-bit overload must agree wherever the amount fits.
  if (const auto small = c.amount.ToInt64()) {
    // ToInt64 yields nothing for an amount outside 64 bits, such as TenTo(21) - 1, and such a case
    // then checks the BigInteger overload alone.
    EXPECT_EQ(VARNUtilities::GetFormatLargeNumber(*small, c.accuracy), c.expected);
  }
}

// Two separators are in play: a shortened amount has a comma before its decimals (1050 gives
// 1,05K), while an amount below a thousand with implied decimals has a dot (105 at accuracy 2
// gives 1.05). A whole value drops its decimals, so 100 at accuracy 2 is 1, but 150 keeps both
// places as 1.50. For the letters, 1234567890123456789 has 19 digits, that is six full groups
// below a one-digit lead, and the sixth suffix is ab.
INSTANTIATE_TEST_SUITE_P(
    DocumentedExamples, GetFormatLargeNumberTest,
    ::testing::Values(
        FormatCase{999, 0, "999"}, FormatCase{1000, 0, "1K"}, FormatCase{1050, 0, "1,05K"},
        FormatCase{1100, 0, "1,1K"}, FormatCase{1234, 0, "1,23K"}, FormatCase{1500, 0, "1,5K"},
        FormatCase{9999, 0, "9,99K"}, FormatCase{10000, 0, "10K"}, FormatCase{10500, 0, "10K"},
        FormatCase{12050, 0, "12K"}, FormatCase{12300, 0, "12K"}, FormatCase{12340, 0, "12,3K"},
        FormatCase{12910, 0, "12,9K"}, FormatCase{99999, 0, "99,9K"}, FormatCase{123456, 0, "123K"},
        FormatCase{999999, 0, "999K"}, FormatCase{TenTo(6), 0, "1M"},
        FormatCase{1050000, 0, "1,05M"}, FormatCase{2 * TenTo(12), 0, "2T"},
        FormatCase{TenTo(15), 0, "1aa"}, FormatCase{Amount("1234567890123456789"), 0, "1,23ab"},
        FormatCase{15 * TenTo(20), 0, "1,5ac"}, FormatCase{TenTo(93), 0, "1ba"},
        FormatCase{123456, 2, "1,23K"}, FormatCase{105, 2, "1.05"}, FormatCase{150, 2, "1.50"},
        FormatCase{100, 2, "1"}, FormatCase{5, 2, "0.05"}));

// Implied decimals are removed before the suffix is chosen: 12345 * TenTo(40) at accuracy 40 is
// 12345 and reads 12,3K, and 1234567890123 at accuracy 9 is 1234 and reads 1,23K. For negative
// amounts the cut goes toward zero, so -150 at accuracy 2 gives -1 and -5 gives 0 without a sign.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, GetFormatLargeNumberTest,
    ::testing::Values(
        // Zero at any accuracy, including huge amounts of places.
        FormatCase{0, 0, "0"}, FormatCase{0, 2, "0"}, FormatCase{0, 9, "0"}, FormatCase{0, 40, "0"},
        // Just below a power of a thousand keeps the lower suffix.
        FormatCase{TenTo(21) - 1, 0, "999ab"}, FormatCase{TenTo(15) - 1, 0, "999T"},
        // One-digit leads: the second digit below the lead decides.
        FormatCase{1001, 0, "1K"}, FormatCase{1009, 0, "1K"}, FormatCase{1010, 0, "1,01K"},
        FormatCase{1090, 0, "1,09K"}, FormatCase{1999, 0, "1,99K"},
        // Two-digit leads show tenths only when the hundredths digit is not 0.
        FormatCase{10100, 0, "10K"}, FormatCase{10110, 0, "10,1K"}, FormatCase{99990, 0, "99,9K"},
        // Digits are cut, never rounded.
        FormatCase{1999999, 0, "1,99M"}, FormatCase{99999999, 0, "99,9M"},
        // Negative amounts: the plain integer part, never a suffix or decimals.
        FormatCase{-1, 0, "-1"}, FormatCase{-1234567, 0, "-1234567"}, FormatCase{-150, 2, "-1"},
        FormatCase{-5, 2, "0"}, FormatCase{-TenTo(30), 0, "-1000000000000000000000000000000"},
        FormatCase{-(TenTo(30) + 77), 2, "-10000000000000000000000000000"},
        // Fixed point: the cut falls after the implied decimals; small amounts keep zeros.
        FormatCase{99999, 2, "999.99"}, FormatCase{100000, 2, "1K"},
        FormatCase{1, 9, "0.000000001"}, FormatCase{1234567890, 9, "1.234567890"},
        FormatCase{Amount("1234567890123"), 9, "1,23K"},
        FormatCase{TenTo(40) + 5, 40, "1.0000000000000000000000000000000000000005"},
        FormatCase{12345 * TenTo(40), 40, "12,3K"},
        // A negative accuracy counts as none.
        FormatCase{1234, -3, "1,23K"},
        // The largest 64-bit amounts and the step beyond them.
        FormatCase{std::numeric_limits<int64_t>::max(), 0, "9,22ab"},
        FormatCase{std::numeric_limits<int64_t>::min(), 0, "-9223372036854775808"},
        FormatCase{BigInteger(std::numeric_limits<int64_t>::max()) + 1, 0, "9,22ab"},
        FormatCase{std::numeric_limits<int64_t>::max(), 19, "0.9223372036854775807"},
        FormatCase{std::numeric_limits<int64_t>::max(), 18, "9.223372036854775807"},
        FormatCase{std::numeric_limits<int64_t>::max(), 15, "9,22K"}));

// dz belongs to 10^324, and no suffix follows it, so from 10^327 on the lead simply gets longer
// instead of moving to another group. Accuracy still counts first: 10^327 at accuracy 2 is 10^325,
// which reads 10dz. The last case, 10^399, leaves a lead of 1 with 75 zeros.
INSTANTIATE_TEST_SUITE_P(
    LastSuffix, GetFormatLargeNumberTest,
    ::testing::Values(FormatCase{TenTo(324), 0, "1dz"}, FormatCase{TenTo(326), 0, "100dz"},
                      FormatCase{TenTo(327) - 1, 0, "999dz"}, FormatCase{TenTo(327), 0, "1000dz"},
                      FormatCase{12345 * TenTo(324) + 999, 0, "12345dz"},
                      FormatCase{TenTo(327), 2, "10dz"}, FormatCase{TenTo(329), 2, "1000dz"},
                      FormatCase{Amount("1" + std::string(399, '0')), 0,
                                 "1" + std::string(75, '0') + "dz"}));

// Every suffix in order, written out so the table is checked against text, not against itself.
constexpr std::array<const char*, VARNUtilities::REPRESENTATION_COUNT> SUFFIXES = {
    "",   "K",  "M",  "B",  "T",  "aa", "ab", "ac", "ad", "ae", "af", "ag", "ah", "ai", "aj", "ak",
    "al", "am", "an", "ao", "ap", "aq", "ar", "as", "at", "au", "av", "aw", "ax", "ay", "az", "ba",
    "bb", "bc", "bd", "be", "bf", "bg", "bh", "bi", "bj", "bk", "bl", "bm", "bn", "bo", "bp", "bq",
    "br", "bs", "bt", "bu", "bv", "bw", "bx", "by", "bz", "ca", "cb", "cc", "cd", "ce", "cf", "cg",
    "ch", "ci", "cj", "ck", "cl", "cm", "cn", "co", "cp", "cq", "cr", "cs", "ct", "cu", "cv", "cw",
    "cx", "cy", "cz", "da", "db", "dc", "dd", "de", "df", "dg", "dh", "di", "dj", "dk", "dl", "dm",
    "dn", "do", "dp", "dq", "dr", "ds", "dt", "du", "dv", "dw", "dx", "dy", "dz"};

TEST(GetFormatLargeNumberSuffixTest, EveryPowerOfAThousandTakesItsSuffix) {
  // Starts at 1 because the check just below the power reads the suffix at k - 1. For k = 1 the
  // amounts are 1000, 1050, 12340 and 999, expected as 1K, 1,05K, 12,3K and a bare 999.
  for (uint32_t k = 1; k < SUFFIXES.size(); ++k) {
    SCOPED_TRACE("group " + std::to_string(k));
    const BigInteger power = TenTo(3 * k);
    EXPECT_EQ(VARNUtilities::GetFormatLargeNumber(power, 0), std::string("1") + SUFFIXES[k]);
    // Multiplying before dividing keeps the arithmetic exact in integers.
    EXPECT_EQ(VARNUtilities::GetFormatLargeNumber(power * 105 / 100, 0),
              std::string("1,05") + SUFFIXES[k]);
    EXPECT_EQ(VARNUtilities::GetFormatLargeNumber(power * 1234 / 100, 0),
              std::string("12,3") + SUFFIXES[k]);
    // One less than the power must stay in the group below, with a full three-digit lead and no
    // decimals.
    EXPECT_EQ(VARNUtilities::GetFormatLargeNumber(power - 1, 0),
              std::string("999") + SUFFIXES[k - 1]);
    // Shifting the same amount into fixed point must not move it to another group.
    EXPECT_EQ(VARNUtilities::GetFormatLargeNumber(power * 1000, 3), std::string("1") + SUFFIXES[k]);
  }
}

TEST(GetFormatLargeNumberSuffixTest, LongAmountsNeverRound) {
  // A run of nines as long as 420 digits still reads as cut digits, not as the next group.
  for (uint32_t digits = 4; digits <= 420; ++digits) {
    const BigInteger nines = TenTo(digits) - 1;
    const std::string text = VARNUtilities::GetFormatLargeNumber(nines, 0);
    // The expected text is worked out from the digit count alone. Five nines give group 1 and a
    // lead of two, so 99,9K. The cap at 108 is the index of the last suffix: 420 nines leave 420 -
    // 324 = 96 nines in front of dz.
    const uint32_t group = std::min<uint32_t>((digits - 1) / 3, 108);
    const uint32_t leadDigits = digits - 3 * group;
    std::string expected(leadDigits, '9');
    // A one-digit lead shows two decimals, a two-digit lead one, and longer leads none, which
    // matches the three significant digits of the compact form.
    if (leadDigits == 1) expected += ",99";
    if (leadDigits == 2) expected += ",9";
    EXPECT_EQ(text, expected + SUFFIXES[group]) << digits << " nines";
  }
}

TEST(GetFormatLargeNumberSuffixTest, ScientificNotationKeepsThreeDigitsAndLeavesSmallAmounts) {
  struct Case {
    const char* stored;
    int32_t accuracy;
    const char* shown;
  } cases[] = {
      {"99999", 2, "999.99"},       // below a thousand both notations agree
      {"100000", 2, "1.00e3"},      // the first amount the letters would shorten
      {"123456789", 2, "1.23e6"},   // truncated, never rounded up
      {"-98765432", 2, "-9.87e5"},  // a debt reads the same way
      {"123456789012345678", 2, "1.23e15"},
      {"1234", 0, "1.23e3"},
  };
  // The notation is global to VARNUtilities. The checks up to the switch back are non-fatal
  // EXPECTs, so a failing case does not leave later tests in scientific notation.
  VARNUtilities::SetNotation(VARN::NumberNotation::Scientific);
  for (const auto& c : cases) {
    // The exponent counts from the real value, not the stored integer: 123456789 at accuracy 2 is
    // 1234567.89, hence e6 and not e8.
    EXPECT_EQ(VARNUtilities::GetFormatLargeNumber(Amount(c.stored), c.accuracy), c.shown)
        << c.stored;
    if (auto small = Amount(c.stored).ToInt64()) {
      EXPECT_EQ(VARNUtilities::GetFormatLargeNumber(*small, c.accuracy), c.shown) << c.stored;
    }
  }
  // Far past the last letter the exponent simply grows.
  EXPECT_EQ(VARNUtilities::GetFormatLargeNumber(BigInteger::Pow(BigInteger(10), 402), 2),
            "1.00e400");
  // Back to the notation the other tests expect. The check after it proves that the switch took
  // effect: 123456789012345678 at accuracy 2 has 16 integer digits, so five full groups and the
  // suffix aa.
  VARNUtilities::SetNotation(VARN::NumberNotation::Compact);
  EXPECT_EQ(VARNUtilities::GetFormatLargeNumber(Amount("123456789012345678"), 2), "1,23aa");
}

TEST(GetGivenValueTest, GroupsFromTenThousandOn) {
  struct Case {
    int64_t count;
    const char* separator;
    const char* expected;
  };
  // 9999 and 10000 sit on either side of the grouping limit. The negative case stays ungrouped
  // although it has nine digits, and an empty separator leaves the digits as they are. 1000001 and
  // 1002003 check that zeros inside a group are kept.
  const Case cases[] = {
      {0, ",", "0"},
      {999, ",", "999"},
      {9999, ",", "9999"},
      {-123456789, ",", "-123456789"},
      {10000, ",", "10,000"},
      {1234567, ",", "1,234,567"},
      {1000000, ",", "1,000,000"},
      {1000001, ",", "1,000,001"},
      {1234567, "", "1234567"},
      {1002003, " ", "1 002 003"},
      {std::numeric_limits<int64_t>::max(), ".", "9.223.372.036.854.775.807"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VARNUtilities::GetGivenValue(c.count, c.separator), c.expected) << c.count;
  }
}

TEST(GetFormatTimeTest, PicksTheTwoLargestUnits) {
  struct Case {
    int64_t seconds;
    const char* expected;
  };
  // The cases sit on both sides of the change of unit. What is smaller than the second unit is
  // dropped, not rounded: 90061 seconds are one day, one hour and 61 seconds, shown as 1d 1h. Days
  // do not roll over into a larger unit, and negative times read as zero, down to the smallest
  // 64-bit value.
  const Case cases[] = {
      {0, "00:00"},
      {5, "00:05"},
      {59, "00:59"},
      {60, "01:00"},
      {3599, "59:59"},
      {3600, "1h 0m"},
      {3661, "1h 1m"},
      {86399, "23h 59m"},
      {86400, "1d 0h"},
      {90061, "1d 1h"},
      {100 * 86400 + 7200, "100d 2h"},
      {-1, "00:00"},
      {std::numeric_limits<int64_t>::min(), "00:00"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VARNUtilities::GetFormatTime(c.seconds), c.expected) << c.seconds;
  }
}

// GetRandomValue leaves out its right end and GetRandomValueInRange includes it, so (3, 3) is
// empty for the first and holds a single value for the second. Reversed bounds give the left one,
// and the one-argument form, which counts from 0, gives 0 for zero or negative limits.
TEST(GetRandomValueTest, EmptyRangesYieldTheirLowerEnd) {
  EXPECT_EQ(VARNUtilities::GetRandomValueInRange(3, 3), 3);
  EXPECT_EQ(VARNUtilities::GetRandomValue(3, 3), 3);
  EXPECT_EQ(VARNUtilities::GetRandomValue(5, 2), 5);
  EXPECT_EQ(VARNUtilities::GetRandomValueInRange(5, 2), 5);
  EXPECT_EQ(VARNUtilities::GetRandomValue(0), 0);
  EXPECT_EQ(VARNUtilities::GetRandomValue(-4), 0);
}

TEST(GetRandomValueTest, DrawsStayInsideTheirRangeAndReachBothEnds) {
  // A fixed seed makes the draws repeatable, so the demand that both ends turn up cannot fail by
  // chance on some runs only.
  VARNUtilities::SetRandomSeed(12345);
  struct Case {
    int32_t left, right;
    bool inclusive;
  };
  const Case cases[] = {{0, 4, false}, {-3, 3, false}, {-3, 3, true}, {7, 8, false}, {7, 8, true}};
  for (const Case& c : cases) {
    std::set<int32_t> seen;
    // The widest case has seven values, so 2000 draws leave practically no room for one of them to
    // be missed.
    for (int i = 0; i < 2000; ++i) {
      const int32_t value = c.inclusive ? VARNUtilities::GetRandomValueInRange(c.left, c.right)
                                        : VARNUtilities::GetRandomValue(c.left, c.right);
      seen.insert(value);
    }
    const int32_t highest = c.inclusive ? c.right : c.right - 1;
    EXPECT_EQ(*seen.begin(), c.left) << c.left << ".." << c.right;
    EXPECT_EQ(*seen.rbegin(), highest) << c.left << ".." << c.right;
    // With both ends already checked, a matching count proves that no value in between was
    // skipped: -3 to 3 inclusive needs 3 + 3 + 1 = 7 different values.
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(highest - c.left + 1));
  }
}

// The inclusive range from MIN to MAX holds 2^32 values, one more than an unsigned 32-bit width
// can express. Its result is thrown away because any int32_t would be correct; the call only has
// to complete.
TEST(GetRandomValueTest, TheWidestRangesDoNotOverflow) {
  constexpr int32_t MIN = std::numeric_limits<int32_t>::min();
  constexpr int32_t MAX = std::numeric_limits<int32_t>::max();
  for (int i = 0; i < 100; ++i) {
    EXPECT_LT(VARNUtilities::GetRandomValue(MIN, MAX), MAX);
    (void)VARNUtilities::GetRandomValueInRange(MIN, MAX);
    EXPECT_GE(VARNUtilities::GetRandomValue(MAX), 0);
  }
}

TEST(GetRandomValueTest, ASeedRepeatsTheDraws) {
  auto draw = [] {
    std::vector<int32_t> values;
    for (int i = 0; i < 20; ++i) values.push_back(VARNUtilities::GetRandomValue(1000000));
    return values;
  };
  VARNUtilities::SetRandomSeed(99);
  const auto first = draw();
  VARNUtilities::SetRandomSeed(99);
  // Setting the seed again must restart the sequence, so the same twenty numbers come back
  // although twenty were already drawn.
  EXPECT_EQ(draw(), first);
}

// The numbers are out of order on purpose: sorting by value would give East, North, South, so the
// test can tell declaration order from numeric order.
enum class Direction { North = 3, East = 1, South = 7 };

}  // namespace

// A specialisation has to be declared in a namespace that encloses the primary template, so the
// unnamed namespace is closed before this and opened again after it.
template <>
struct VARN::EnumValues<Direction> {
  static constexpr std::array VALUES{Direction::North, Direction::East, Direction::South};
};

namespace {

TEST(GetEnumAsArrayTest, ListsTheValuesInDeclarationOrder) {
  // Being constexpr, the array and its size are settled at compile time, and a wrong count stops
  // the build.
  constexpr auto values = VARNUtilities::GetEnumAsArray<Direction>();
  static_assert(values.size() == 3);
  EXPECT_EQ(values[0], Direction::North);
  EXPECT_EQ(values[1], Direction::East);
  EXPECT_EQ(values[2], Direction::South);
}

TEST(IntExtensionTest, FormatsWholeCounts) {
  struct Case {
    int32_t value;
    const char* expected;
  };
  // These follow the rules of the large-number format at accuracy 0: positive values are cut, so
  // 2147483647 reads 2,14B, and negative ones stay plain, including the smallest int32_t, whose
  // positive counterpart does not fit the type.
  const Case cases[] = {
      {0, "0"},
      {999, "999"},
      {1050, "1,05K"},
      {-5000, "-5000"},
      {std::numeric_limits<int32_t>::max(), "2,14B"},
      {std::numeric_limits<int32_t>::min(), "-2147483648"},
  };
  for (const Case& c : cases) EXPECT_EQ(VARN::IntExtension::ToFormatString(c.value), c.expected);
}

}  // namespace
