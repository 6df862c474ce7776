#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math/BigInteger.h"
#include "framework/core/root/GlobalSettings.h"

namespace FENK {

// Money operations on fixed-point amounts: an amount is stored as its value times 10^accuracy.
// The overloads without an accuracy read the project accuracy on every call. An accuracy outside
// MIN_ACCURACY to MAX_ACCURACY, or a factor that is not finite, throws std::invalid_argument.
// Every division truncates toward zero and comes once, after all multiplications.
class BigIntegerExtension {
 public:
  using BigInteger = engine::BigInteger;

  // The scale 10^accuracy must fit a 32-bit signed integer.
  static constexpr int32_t MIN_ACCURACY = 0;
  static constexpr int32_t MAX_ACCURACY = 9;

  // A double applied exactly as numerator / 10^decimals.
  struct DecimalFactor {
    BigInteger numerator;
    uint32_t decimals = 0;
  };

  static std::string ToFormatString(const BigInteger& value) {
    return ToFormatString(value, VARN::GlobalSettings::ProjectAccuracy());
  }
  static std::string ToFormatString(const BigInteger& value, int32_t accuracy);

  // Turns a whole amount into fixed point.
  static BigInteger ToProjectAccuracy(const BigInteger& value) {
    return ToProjectAccuracy(value, VARN::GlobalSettings::ProjectAccuracy());
  }
  static BigInteger ToProjectAccuracy(const BigInteger& value, int32_t accuracy);

  // bigvalue × n / 10^d for the decimal factor n / 10^d of `value`.
  static BigInteger Multiple(const BigInteger& bigvalue, double value);

  // bigvalue × n × 10^accuracy / 10^d.
  static BigInteger MultipleWithProjectAccuracy(const BigInteger& bigvalue, double value) {
    return MultipleWithProjectAccuracy(bigvalue, value, VARN::GlobalSettings::ProjectAccuracy());
  }
  static BigInteger MultipleWithProjectAccuracy(const BigInteger& bigvalue, double value,
                                                int32_t accuracy);

  // bigvalue × n^exponent × 10^accuracy / (10^d)^exponent; an exponent of 0 or less gives
  // bigvalue × 10^accuracy. The powers are kept in a bounded cache shared by all threads.
  static BigInteger PowWithProjectAccuracy(const BigInteger& bigvalue, double value,
                                           int32_t exponent) {
    return PowWithProjectAccuracy(bigvalue, value, exponent,
                                  VARN::GlobalSettings::ProjectAccuracy());
  }
  static BigInteger PowWithProjectAccuracy(const BigInteger& bigvalue, double value,
                                           int32_t exponent, int32_t accuracy);

  // d counts the places after the separator of the factor's general text (at most 15
  // significant digits, no trailing zeros) and n is those digits as one integer: 1.15 gives
  // 115 / 10^2. The exponent form of very small or very large factors has no separator, so it
  // gives d = 0 and n = the factor rounded to the nearest integer, ties to even.
  static DecimalFactor ToDecimalFactor(double value);
  // The same rule on text as written: "1.15" and "1,15" both give 115 / 10^2; an exponent form
  // ("2.5e-07") gives its value rounded. Anything else yields nothing.
  static std::optional<DecimalFactor> ParseDecimalFactor(std::string_view generalText);

  // For tools and benchmarks; results never depend on what the cache holds.
  static void ClearPowerCache();
  static std::size_t PowerCacheSize();
  static constexpr std::size_t POWER_CACHE_ENTRIES = 256;
};

}  // namespace FENK
