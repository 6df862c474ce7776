#pragma once
#include <gmpxx.h>

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace engine {

template <typename T>
concept NonBoolIntegral = std::integral<T> && !std::same_as<T, bool>;

// A signed arbitrary-precision integer over GMP. Division and remainder truncate toward zero (the
// remainder takes the sign of the dividend); dividing by zero throws std::domain_error.
class BigInteger {
 public:
  // PowerOfTen serves 10^0 to 10^MAX_CACHED_POWER_OF_TEN from a table built on first use.
  static constexpr uint32_t MAX_CACHED_POWER_OF_TEN = 4095;
  // 10^0 to 10^19: the powers of ten that fit 64 bits, for paths that avoid big integers.
  static constexpr std::array<uint64_t, 20> POWERS_OF_TEN_U64 = [] {
    std::array<uint64_t, 20> powers{};
    uint64_t power = 1;
    for (auto& entry : powers) {
      entry = power;
      power *= 10;  // the last step wraps, but its result is never stored
    }
    return powers;
  }();

  BigInteger() = default;
  // Implicit, so amounts mix freely with integer literals and counts.
  template <NonBoolIntegral T>
  BigInteger(T value) {
    if constexpr (std::is_signed_v<T>) {
      SetInt64(static_cast<int64_t>(value));
    } else {
      SetUInt64(static_cast<uint64_t>(value));
    }
  }
  explicit BigInteger(const mpz_class& value) : _value(value) {}
  explicit BigInteger(mpz_class&& value) noexcept : _value(std::move(value)) {}

  // Plain decimal text only: an optional '-' followed by one or more ASCII digits. Anything else
  // (empty text, spaces, '+', a point, hexadecimal) yields nothing.
  static std::optional<BigInteger> Parse(std::string_view text);
  static bool TryParse(std::string_view text, BigInteger& result);

  static BigInteger Pow(const BigInteger& base, uint32_t exponent);
  // The reference stays valid for the life of the process. Throws std::out_of_range above
  // MAX_CACHED_POWER_OF_TEN; larger powers come from Pow.
  static const BigInteger& PowerOfTen(uint32_t exponent);

  std::string ToString() const;
  // Appends the same text as ToString without a temporary string.
  void AppendDecimal(std::string& out) const;
  // Exact number of decimal digits of the magnitude; 1 for zero.
  uint32_t DecimalDigitCount() const;
  static uint32_t DecimalDigitCount(uint64_t value);
  int Sign() const { return mpz_sgn(_value.get_mpz_t()); }
  bool IsZero() const { return Sign() == 0; }
  BigInteger Abs() const;
  std::optional<int64_t> ToInt64() const;

  // Direct access for fast paths that call GMP themselves.
  const mpz_class& Mpz() const { return _value; }
  mpz_class& Mpz() { return _value; }

  BigInteger operator-() const;
  BigInteger& operator+=(const BigInteger& other);
  BigInteger& operator-=(const BigInteger& other);
  BigInteger& operator*=(const BigInteger& other);
  BigInteger& operator/=(const BigInteger& other);
  BigInteger& operator%=(const BigInteger& other);

  friend BigInteger operator+(BigInteger a, const BigInteger& b) { return a += b; }
  friend BigInteger operator-(BigInteger a, const BigInteger& b) { return a -= b; }
  friend BigInteger operator*(BigInteger a, const BigInteger& b) { return a *= b; }
  friend BigInteger operator/(BigInteger a, const BigInteger& b) { return a /= b; }
  friend BigInteger operator%(BigInteger a, const BigInteger& b) { return a %= b; }

  friend bool operator==(const BigInteger& a, const BigInteger& b) {
    return mpz_cmp(a._value.get_mpz_t(), b._value.get_mpz_t()) == 0;
  }
  friend std::strong_ordering operator<=>(const BigInteger& a, const BigInteger& b) {
    return mpz_cmp(a._value.get_mpz_t(), b._value.get_mpz_t()) <=> 0;
  }

  friend std::ostream& operator<<(std::ostream& out, const BigInteger& value);

 private:
  void SetInt64(int64_t value);
  void SetUInt64(uint64_t value);

  mpz_class _value;
};

}  // namespace engine
