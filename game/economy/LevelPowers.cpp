#include "game/economy/LevelPowers.h"

#include <bit>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "framework/core/root/GlobalSettings.h"
#include "game/economy/BigIntegerExtension.h"

namespace FENK {
namespace {

using engine::BigInteger;

// m × 2^e with m > 0.
struct Bound {
  mpz_class m;
  int64_t e = 0;
};

// Keeps the leading `precision` bits, rounding down for a lower bound and up for an upper one,
// so that every bound stays on its side of the true value.
void Narrow(Bound& bound, uint64_t precision, bool up) {
  const uint64_t bits = mpz_sizeinbase(bound.m.get_mpz_t(), 2);
  if (bits <= precision) return;
  const uint64_t shift = bits - precision;
  if (up) {
    mpz_cdiv_q_2exp(bound.m.get_mpz_t(), bound.m.get_mpz_t(), shift);
  } else {
    mpz_fdiv_q_2exp(bound.m.get_mpz_t(), bound.m.get_mpz_t(), shift);
  }
  bound.e += static_cast<int64_t>(shift);
}

void Square(Bound& bound, uint64_t precision, bool up) {
  mpz_mul(bound.m.get_mpz_t(), bound.m.get_mpz_t(), bound.m.get_mpz_t());
  bound.e *= 2;
  Narrow(bound, precision, up);
}

void MultiplyBy(Bound& bound, const Bound& factor, uint64_t precision, bool up) {
  mpz_mul(bound.m.get_mpz_t(), bound.m.get_mpz_t(), factor.m.get_mpz_t());
  bound.e += factor.e;
  Narrow(bound, precision, up);
}

// floor(scaled × m × 2^e) for a non-negative scaled amount.
mpz_class FloorTimes(const mpz_class& scaled, const Bound& bound) {
  mpz_class product = scaled * bound.m;
  if (bound.e >= 0) {
    mpz_mul_2exp(product.get_mpz_t(), product.get_mpz_t(), static_cast<mp_bitcnt_t>(bound.e));
  } else {
    mpz_fdiv_q_2exp(product.get_mpz_t(), product.get_mpz_t(), static_cast<mp_bitcnt_t>(-bound.e));
  }
  return product;
}

struct Key {
  int64_t base;
  uint64_t factorBits;
  int32_t exponent;
  int32_t accuracy;
  bool operator==(const Key&) const = default;
};

struct KeyHash {
  std::size_t operator()(const Key& key) const {
    uint64_t h = static_cast<uint64_t>(key.base) * 0x9E3779B97F4A7C15ull;
    h ^= key.factorBits + 0xBF58476D1CE4E5B9ull + (h << 6) + (h >> 2);
    h ^= (static_cast<uint64_t>(static_cast<uint32_t>(key.exponent)) << 8) ^
         static_cast<uint32_t>(key.accuracy);
    return std::hash<uint64_t>{}(h);
  }
};

class ResultCache {
 public:
  std::optional<BigInteger> Find(const Key& key) {
    std::lock_guard lock(_mutex);
    auto found = _results.find(key);
    if (found == _results.end()) return std::nullopt;
    return found->second;
  }
  void Put(const Key& key, const BigInteger& value) {
    std::lock_guard lock(_mutex);
    if (_results.size() >= LevelPowers::MAX_CACHE_ENTRIES) _results.clear();
    _results.emplace(key, value);
  }
  void Clear() {
    std::lock_guard lock(_mutex);
    _results.clear();
  }
  std::size_t Size() {
    std::lock_guard lock(_mutex);
    return _results.size();
  }

 private:
  std::mutex _mutex;
  std::unordered_map<Key, BigInteger, KeyHash> _results;
};

ResultCache& Cache() {
  static ResultCache cache;
  return cache;
}

bool IsValidAccuracy(int32_t accuracy) {
  return accuracy >= BigIntegerExtension::MIN_ACCURACY &&
         accuracy <= BigIntegerExtension::MAX_ACCURACY;
}

}  // namespace

BigInteger LevelPowers::PowWithProjectAccuracy(const BigInteger& base, double factor,
                                               int32_t exponent) {
  return PowWithProjectAccuracy(base, factor, exponent, VARN::GlobalSettings::ProjectAccuracy());
}

BigInteger LevelPowers::PowWithProjectAccuracy(const BigInteger& base, double factor,
                                               int32_t exponent, int32_t accuracy) {
  // Bad arguments, and the cheap cases, are left to the reference computation: it throws what
  // it throws, and below a few hundred digits of power the bounds would not save anything.
  if (!IsValidAccuracy(accuracy) || !std::isfinite(factor) || exponent <= 1)
    return BigIntegerExtension::PowWithProjectAccuracy(base, factor, exponent, accuracy);

  const std::optional<int64_t> smallBase = base.ToInt64();
  const Key key{smallBase.value_or(0), std::bit_cast<uint64_t>(factor), exponent, accuracy};
  if (smallBase) {
    if (auto cached = Cache().Find(key)) return std::move(*cached);
  }
  std::optional<BigInteger> result = TryNarrow(base, factor, exponent, accuracy);
  if (!result)
    result = BigIntegerExtension::PowWithProjectAccuracy(base, factor, exponent, accuracy);
  if (smallBase) Cache().Put(key, *result);
  return std::move(*result);
}

std::optional<BigInteger> LevelPowers::TryNarrow(const BigInteger& base, double factor,
                                                 int32_t exponent, int32_t accuracy) {
  if (!IsValidAccuracy(accuracy) || !std::isfinite(factor) || exponent <= 0) return std::nullopt;
  const BigIntegerExtension::DecimalFactor decimal = BigIntegerExtension::ToDecimalFactor(factor);
  // A whole factor has an exact power of modest size already; a negative one alternates sign.
  if (decimal.decimals == 0 || decimal.numerator.Sign() <= 0) return std::nullopt;
  if (base.IsZero()) return BigInteger{};

  // The amount scaled to fixed point; the sign comes back at the end, since the reference
  // truncates toward zero.
  mpz_class scaled = base.Abs().Mpz();
  mpz_mul(scaled.get_mpz_t(), scaled.get_mpz_t(),
          BigInteger::PowerOfTen(static_cast<uint32_t>(accuracy)).Mpz().get_mpz_t());

  // Enough bits for the result itself, plus guard bits for the rounding of about
  // 2 × log2(exponent) multiplications, each of which may double the error so far.
  const double factorBits = std::log2(mpz_get_d(decimal.numerator.Mpz().get_mpz_t())) -
                            decimal.decimals * std::log2(10.0);
  const double resultBits =
      static_cast<double>(mpz_sizeinbase(scaled.get_mpz_t(), 2)) + exponent * factorBits;
  if (!(resultBits < 1e8)) return std::nullopt;
  const auto exponentBits = static_cast<uint64_t>(std::bit_width(static_cast<uint32_t>(exponent)));
  const uint64_t precision =
      static_cast<uint64_t>(std::max(128.0, std::ceil(resultBits))) + 64 + 2 * exponentBits;

  // The factor n / 10^d itself, bounded on both sides with `precision` bits.
  const mpz_class& denominator = BigInteger::PowerOfTen(decimal.decimals).Mpz();
  const uint64_t shift = precision + 4 * uint64_t{decimal.decimals} + 2;
  mpz_class shifted;
  mpz_mul_2exp(shifted.get_mpz_t(), decimal.numerator.Mpz().get_mpz_t(), shift);
  Bound low, high;
  mpz_fdiv_q(low.m.get_mpz_t(), shifted.get_mpz_t(), denominator.get_mpz_t());
  mpz_cdiv_q(high.m.get_mpz_t(), shifted.get_mpz_t(), denominator.get_mpz_t());
  low.e = high.e = -static_cast<int64_t>(shift);
  Narrow(low, precision, false);
  Narrow(high, precision, true);

  Bound powLow = low, powHigh = high;
  for (int bit = static_cast<int>(exponentBits) - 2; bit >= 0; --bit) {
    Square(powLow, precision, false);
    Square(powHigh, precision, true);
    if ((static_cast<uint32_t>(exponent) >> bit) & 1u) {
      MultiplyBy(powLow, low, precision, false);
      MultiplyBy(powHigh, high, precision, true);
    }
  }

  mpz_class result = FloorTimes(scaled, powLow);
  if (result != FloorTimes(scaled, powHigh)) return std::nullopt;
  if (base.Sign() < 0) result = -result;
  return BigInteger(std::move(result));
}

void LevelPowers::ClearCache() { Cache().Clear(); }

std::size_t LevelPowers::CacheSize() { return Cache().Size(); }

}  // namespace FENK
