/*
 * Multiplies big-integer money by floating-point factors without binary rounding noise. A factor
 * is printed as short decimal text and read back as an integer over a power of ten; the amount is
 * multiplied by that integer and divided by the power at the end. Raising a factor to a level
 * takes the same route, but its two powers come from a process-wide cache guarded by a mutex.
 * Accuracy and factor are checked before any arithmetic, because the helpers below rely on both.
 */
#include "game/economy/BigIntegerExtension.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <list>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

#include "framework/core/helpers/VARNUtilities.h"

namespace FENK {
namespace {

using engine::BigInteger;
using DecimalFactor = BigIntegerExtension::DecimalFactor;

// A decimal of up to 15 significant digits survives the trip through a double, so 1.15 prints as
// 1.15. At 17 digits it would print as 1.1499999999999999 and carry that error into prices.
constexpr int FACTOR_SIGNIFICANT_DIGITS = 15;

// Must run before ScaleOf, which would quietly return 1 for a negative accuracy and could overflow
// a 32-bit unsigned long above 9.
void CheckAccuracy(int32_t accuracy) {
  if (accuracy < BigIntegerExtension::MIN_ACCURACY ||
      accuracy > BigIntegerExtension::MAX_ACCURACY) {
    throw std::invalid_argument(
        "money accuracy must lie in " + std::to_string(BigIntegerExtension::MIN_ACCURACY) + " to " +
        std::to_string(BigIntegerExtension::MAX_ACCURACY) + ", got " + std::to_string(accuracy));
  }
}

// NaN and infinity print as letters, which ParseDecimalFactor turns down, so the unchecked
// dereference in ToDecimalFactor depends on this test.
void CheckFactor(double value) {
  if (!std::isfinite(value)) {
    throw std::invalid_argument("a decimal factor must be a finite number, got " +
                                std::to_string(value));
  }
}

unsigned long ScaleOf(int32_t accuracy) {
  unsigned long scale = 1;  // at most 10^9, so it fits even a 32-bit unsigned long
  for (int32_t i = 0; i < accuracy; ++i) scale *= 10;
  return scale;
}

// Works in place and drops the remainder toward zero: -25 over 10^1 gives -2. Powers beyond the
// shared table are computed for this one call.
void DivideByPowerOfTen(BigInteger& value, uint64_t exponent) {
  if (exponent == 0) return;
  mpz_ptr raw = value.Mpz().get_mpz_t();
  if (exponent <= BigInteger::MAX_CACHED_POWER_OF_TEN) {
    mpz_tdiv_q(raw, raw, BigInteger::PowerOfTen(static_cast<uint32_t>(exponent)).Mpz().get_mpz_t());
  } else {
    mpz_tdiv_q(raw, raw, BigInteger::Pow(10, static_cast<uint32_t>(exponent)).Mpz().get_mpz_t());
  }
}

// Floor works for both signs: 2.5 stays at 2, while -2.5 floors to -3, which is odd, and goes up
// to -2. mpz_set_d cuts off fractions, so the rounding has to come first.
BigInteger RoundToNearestEven(double value) {
  double rounded = std::floor(value);
  const double fraction = value - rounded;  // exact for every finite double
  if (fraction > 0.5 || (fraction == 0.5 && std::fmod(rounded, 2.0) != 0.0)) rounded += 1.0;
  BigInteger result;
  mpz_set_d(result.Mpz().get_mpz_t(), rounded);
  return result;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t CountDigits(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - from;
}

// The exact powers of one factor at one exponent. Immutable once built, so a caller may keep
// using an entry after the cache has dropped it.
struct PowerEntry {
  BigInteger numeratorPower;
  uint64_t denominatorExponent = 0;
  BigInteger uncachedDenominator;  // only when 10^denominatorExponent is beyond the shared table
  // Points into the shared table or at this entry's own uncachedDenominator. Copying or moving an
  // entry would leave the second kind pointing at the old object, so entries stay behind a
  // shared_ptr.
  const BigInteger* denominator = nullptr;

  std::size_t Bytes() const {
    return (mpz_size(numeratorPower.Mpz().get_mpz_t()) +
            mpz_size(uncachedDenominator.Mpz().get_mpz_t())) *
           sizeof(mp_limb_t);
  }
};

struct PowerKey {
  // The factor's bit pattern, so equality is exact and 0.0 and -0.0 take separate entries.
  uint64_t factorBits;
  int32_t exponent;
  bool operator==(const PowerKey&) const = default;
};

struct PowerKeyHash {
  std::size_t operator()(const PowerKey& key) const {
    return std::hash<uint64_t>{}(key.factorBits * 0x9E3779B97F4A7C15ull ^
                                 static_cast<uint32_t>(key.exponent));
  }
};

std::shared_ptr<const PowerEntry> BuildEntry(double factor, int32_t exponent) {
  const DecimalFactor decimal = BigIntegerExtension::ToDecimalFactor(factor);
  auto entry = std::make_shared<PowerEntry>();
  // Multiplied in 64 bits so that the range test sees the true product: 14 decimals at exponent
  // 400000000 give 5600000000, past the 32-bit limit, and throw instead of wrapping.
  entry->denominatorExponent = uint64_t{decimal.decimals} * static_cast<uint64_t>(exponent);
  if (entry->denominatorExponent > std::numeric_limits<uint32_t>::max()) {
    throw std::invalid_argument("PowWithProjectAccuracy: the divisor 10^" +
                                std::to_string(entry->denominatorExponent) + " is too large");
  }
  mpz_pow_ui(entry->numeratorPower.Mpz().get_mpz_t(), decimal.numerator.Mpz().get_mpz_t(),
             static_cast<unsigned long>(exponent));
  if (entry->denominatorExponent <= BigInteger::MAX_CACHED_POWER_OF_TEN) {
    entry->denominator = &BigInteger::PowerOfTen(static_cast<uint32_t>(entry->denominatorExponent));
  } else {
    entry->uncachedDenominator =
        BigInteger::Pow(10, static_cast<uint32_t>(entry->denominatorExponent));
    entry->denominator = &entry->uncachedDenominator;
  }
  return entry;
}

// Least recently used entries go first once either bound is reached. Levels of a designer's
// sweep each take an entry, so the byte bound is what keeps high exponents from piling up.
class PowerCache {
 public:
  static constexpr std::size_t MAX_BYTES = std::size_t{16} << 20;

  std::shared_ptr<const PowerEntry> Get(double factor, int32_t exponent) {
    const PowerKey key{std::bit_cast<uint64_t>(factor), exponent};
    {
      std::lock_guard lock(_mutex);
      if (auto found = _index.find(key); found != _index.end()) {
        // Splicing moves the node without invalidating iterators, so the one held in _index stays
        // good.
        _order.splice(_order.begin(), _order, found->second);
        return found->second->entry;
      }
    }
    // Built outside the lock: two threads may both build the same entry, which is harmless.
    auto entry = BuildEntry(factor, exponent);
    const std::size_t bytes = entry->Bytes();
    // An entry over the whole bound is used but not kept; storing it would push out every other
    // entry and then itself.
    if (bytes > MAX_BYTES) return entry;

    std::lock_guard lock(_mutex);
    // Another thread may have stored this key while the lock was free. A second slot would have no
    // index entry of its own, and evicting it would erase the other slot's.
    if (_index.contains(key)) return entry;
    _order.push_front(Slot{key, entry, bytes});
    _index.emplace(key, _order.begin());
    _bytes += bytes;
    // The new slot is at the front and fits the bound alone, so the loop stops before reaching it.
    // The key is read from the slot, so the index entry goes before the slot does.
    while (_order.size() > BigIntegerExtension::POWER_CACHE_ENTRIES || _bytes > MAX_BYTES) {
      _bytes -= _order.back().bytes;
      _index.erase(_order.back().key);
      _order.pop_back();
    }
    return entry;
  }

  void Clear() {
    std::lock_guard lock(_mutex);
    _index.clear();
    _order.clear();
    _bytes = 0;
  }

  std::size_t Size() {
    std::lock_guard lock(_mutex);
    return _order.size();
  }

 private:
  struct Slot {
    PowerKey key;
    std::shared_ptr<const PowerEntry> entry;
    std::size_t bytes;
  };

  std::mutex _mutex;
  std::list<Slot> _order;  // most recently used first
  std::unordered_map<PowerKey, std::list<Slot>::iterator, PowerKeyHash> _index;
  std::size_t _bytes = 0;
};

PowerCache& Cache() {
  static PowerCache cache;
  return cache;
}

}  // namespace

std::string BigIntegerExtension::ToFormatString(const BigInteger& value, int32_t accuracy) {
  CheckAccuracy(accuracy);
  return VARN::VARNUtilities::GetFormatLargeNumber(value, accuracy);
}

engine::BigInteger BigIntegerExtension::ToProjectAccuracy(const BigInteger& value,
                                                          int32_t accuracy) {
  CheckAccuracy(accuracy);
  BigInteger result;
  mpz_mul_ui(result.Mpz().get_mpz_t(), value.Mpz().get_mpz_t(), ScaleOf(accuracy));
  return result;
}

engine::BigInteger BigIntegerExtension::Multiple(const BigInteger& bigvalue, double value) {
  const DecimalFactor factor = ToDecimalFactor(value);
  BigInteger result = bigvalue * factor.numerator;
  DivideByPowerOfTen(result, factor.decimals);
  return result;
}

engine::BigInteger BigIntegerExtension::MultipleWithProjectAccuracy(const BigInteger& bigvalue,
                                                                    double value,
                                                                    int32_t accuracy) {
  CheckAccuracy(accuracy);
  const DecimalFactor factor = ToDecimalFactor(value);
  BigInteger result = bigvalue * factor.numerator;
  // Scaling before the division keeps the fraction: 7 × 1.15 at accuracy 2 is 805 × 100 / 100 =
  // 805, or 8.05. Dividing first would leave 8.00.
  mpz_mul_ui(result.Mpz().get_mpz_t(), result.Mpz().get_mpz_t(), ScaleOf(accuracy));
  DivideByPowerOfTen(result, factor.decimals);
  return result;
}

engine::BigInteger BigIntegerExtension::PowWithProjectAccuracy(const BigInteger& bigvalue,
                                                               double value, int32_t exponent,
                                                               int32_t accuracy) {
  CheckAccuracy(accuracy);
  // Checked ahead of the early return, so a NaN is refused even at exponent 0.
  CheckFactor(value);
  BigInteger result;
  mpz_mul_ui(result.Mpz().get_mpz_t(), bigvalue.Mpz().get_mpz_t(), ScaleOf(accuracy));
  if (exponent <= 0) return result;

  const std::shared_ptr<const PowerEntry> powers = Cache().Get(value, exponent);
  // For 100 at 1.15, exponent 3 and accuracy 2: 10000 × 1520875 / 10^6 = 15208, or 152.08.
  result *= powers->numeratorPower;
  if (powers->denominatorExponent > 0) {
    mpz_tdiv_q(result.Mpz().get_mpz_t(), result.Mpz().get_mpz_t(),
               powers->denominator->Mpz().get_mpz_t());
  }
  return result;
}

// std::to_chars ignores the locale, so the separator is always a point. In exponent form
// 1234567890123456 prints as 1.23456789012346e+15, hence the rounding from the double itself.
BigIntegerExtension::DecimalFactor BigIntegerExtension::ToDecimalFactor(double value) {
  CheckFactor(value);
  char text[32];
  const auto written = std::to_chars(std::begin(text), std::end(text), value,
                                     std::chars_format::general, FACTOR_SIGNIFICANT_DIGITS);
  const std::string_view general(text, static_cast<std::size_t>(written.ptr - text));
  // The exponent form is rounded from the factor itself: its text has lost digits.
  if (general.find('e') != std::string_view::npos) return {RoundToNearestEven(value), 0};
  return *ParseDecimalFactor(general);
}

std::optional<BigIntegerExtension::DecimalFactor> BigIntegerExtension::ParseDecimalFactor(
    std::string_view generalText) {
  const std::string_view text = generalText;
  std::size_t position = text.empty() || text.front() != '-' ? 0 : 1;
  const std::size_t integerDigits = CountDigits(text, position);
  if (integerDigits == 0) return std::nullopt;
  const std::size_t integerEnd = position + integerDigits;

  std::size_t fractionDigits = 0;
  std::size_t end = integerEnd;
  if (end < text.size() && (text[end] == '.' || text[end] == ',')) {
    fractionDigits = CountDigits(text, end + 1);
    if (fractionDigits == 0) return std::nullopt;
    end += 1 + fractionDigits;
  }

  if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
    std::size_t exponentStart = end + 1;
    if (exponentStart < text.size() && (text[exponentStart] == '+' || text[exponentStart] == '-')) {
      ++exponentStart;
    }
    const std::size_t exponentDigits = CountDigits(text, exponentStart);
    if (exponentDigits == 0 || exponentStart + exponentDigits != text.size()) return std::nullopt;

    // std::from_chars knows only the point, so a comma is replaced in a copy.
    std::string normalized(text);
    if (fractionDigits > 0) normalized[integerEnd] = '.';
    double parsed = 0;
    const auto read = std::from_chars(normalized.data(), normalized.data() + normalized.size(),
                                      parsed, std::chars_format::scientific);
    // A value outside the range of a double, such as 1e999, yields nothing.
    if (read.ec != std::errc() || !std::isfinite(parsed)) return std::nullopt;
    return DecimalFactor{RoundToNearestEven(parsed), 0};
  }
  if (end != text.size()) return std::nullopt;

  // Joins the digits around the separator and keeps the sign: "-1,15" becomes -115 with 2
  // decimals. Trailing zeros count, so "1.50" is 150 over 10^2.
  std::string digits(text.substr(0, integerEnd));
  if (fractionDigits > 0) digits.append(text.substr(integerEnd + 1, fractionDigits));
  auto numerator = BigInteger::Parse(digits);
  if (!numerator) return std::nullopt;
  return DecimalFactor{std::move(*numerator), static_cast<uint32_t>(fractionDigits)};
}

void BigIntegerExtension::ClearPowerCache() { Cache().Clear(); }

// Counts stored entries only; a power too large for the byte bound is never among them.
std::size_t BigIntegerExtension::PowerCacheSize() { return Cache().Size(); }

}  // namespace FENK
