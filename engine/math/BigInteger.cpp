#include "engine/math/BigInteger.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <charconv>
#include <limits>
#include <memory>
#include <mutex>
#include <ostream>
#include <stdexcept>

namespace engine {
namespace {

constexpr const auto& POWERS_OF_TEN_U64 = BigInteger::POWERS_OF_TEN_U64;

// The table is built in chunks on demand so a process that never formats huge amounts never
// pays for them; a built chunk is immutable, so readers need no lock once its pointer is seen.
constexpr uint32_t CHUNK_SIZE = 64;
constexpr uint32_t CHUNK_COUNT = (BigInteger::MAX_CACHED_POWER_OF_TEN + 1) / CHUNK_SIZE;
static_assert(CHUNK_COUNT * CHUNK_SIZE == BigInteger::MAX_CACHED_POWER_OF_TEN + 1);

struct PowerChunk {
  std::array<BigInteger, CHUNK_SIZE> powers;
};

class PowerOfTenTable {
 public:
  const BigInteger& Get(uint32_t exponent) {
    const uint32_t index = exponent / CHUNK_SIZE;
    const PowerChunk* chunk = _chunks[index].load(std::memory_order_acquire);
    if (chunk == nullptr) chunk = Build(index);
    return chunk->powers[exponent % CHUNK_SIZE];
  }

 private:
  const PowerChunk* Build(uint32_t index) {
    std::lock_guard lock(_buildMutex);
    if (const PowerChunk* built = _chunks[index].load(std::memory_order_acquire)) return built;
    auto chunk = std::make_unique<PowerChunk>();
    mpz_ui_pow_ui(chunk->powers[0].Mpz().get_mpz_t(), 10, index * CHUNK_SIZE);
    for (uint32_t i = 1; i < CHUNK_SIZE; ++i) {
      mpz_mul_ui(chunk->powers[i].Mpz().get_mpz_t(), chunk->powers[i - 1].Mpz().get_mpz_t(), 10);
    }
    _owned[index] = std::move(chunk);
    _chunks[index].store(_owned[index].get(), std::memory_order_release);
    return _owned[index].get();
  }

  std::array<std::atomic<const PowerChunk*>, CHUNK_COUNT> _chunks{};
  std::array<std::unique_ptr<PowerChunk>, CHUNK_COUNT> _owned;
  std::mutex _buildMutex;
};

PowerOfTenTable& Table() {
  // Never destroyed: references handed out must outlive every static that holds one.
  static auto* table = new PowerOfTenTable();
  return *table;
}

#if GMP_NUMB_BITS == 64 && defined(__SIZEOF_INT128__)
#define FUELHUB_FAST_DECIMAL_TEXT 1
// Up to this size the decimal text is written by our own loop; longer ones go to GMP.
constexpr std::size_t SMALL_TEXT_LIMBS = 8;

constexpr std::array<char, 200> DIGIT_PAIRS = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[2 * i] = static_cast<char>('0' + i / 10);
    pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

void WritePair(char* out, uint32_t value) { std::copy_n(&DIGIT_PAIRS[2 * value], 2, out); }

// Eight digits with leading zeros. The halves are split first so the four pairs do not wait on
// one another.
char* WriteEightDigits(char* out, uint32_t value) {
  const uint32_t high = value / 10000;
  const uint32_t low = value % 10000;
  WritePair(out, high / 100);
  WritePair(out + 2, high % 100);
  WritePair(out + 4, low / 100);
  WritePair(out + 6, low % 100);
  return out + 8;
}

// Nineteen digits with leading zeros, as 3 + 8 + 8.
char* WriteNineteenDigits(char* out, uint64_t value) {
  const auto high = static_cast<uint32_t>(value / 10000000000000000ull);
  const uint64_t low = value % 10000000000000000ull;
  out[0] = static_cast<char>('0' + high / 100);
  WritePair(out + 1, high % 100);
  out = WriteEightDigits(out + 3, static_cast<uint32_t>(low / 100000000));
  return WriteEightDigits(out, static_cast<uint32_t>(low % 100000000));
}

__extension__ typedef unsigned __int128 UInt128;

constexpr uint64_t TEXT_CHUNK = 10000000000000000000ull;  // 10^19, the top bit is set
// floor((2^128 - 1) / 10^19) - 2^64, for division by 10^19 without a hardware divide.
constexpr uint64_t TEXT_CHUNK_INVERSE =
    static_cast<uint64_t>(~UInt128{0} / TEXT_CHUNK - (UInt128{1} << 64));

// Divides high:low by 10^19 (high below 10^19) with the Moller-Granlund step.
uint64_t DivideByTextChunk(uint64_t high, uint64_t low, uint64_t& remainder) {
  const UInt128 estimate = UInt128{TEXT_CHUNK_INVERSE} * high + ((UInt128{high} << 64) | low);
  uint64_t quotient = static_cast<uint64_t>(estimate >> 64) + 1;
  uint64_t rest = low - quotient * TEXT_CHUNK;
  if (rest > static_cast<uint64_t>(estimate)) {
    --quotient;
    rest += TEXT_CHUNK;
  }
  if (rest >= TEXT_CHUNK) {
    ++quotient;
    rest -= TEXT_CHUNK;
  }
  remainder = rest;
  return quotient;
}
#endif

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

void CheckDivisor(const BigInteger& divisor) {
  if (divisor.IsZero()) throw std::domain_error("BigInteger: division by zero");
}

}  // namespace

void BigInteger::SetInt64(int64_t value) {
  if constexpr (sizeof(long) >= sizeof(int64_t)) {
    mpz_set_si(_value.get_mpz_t(), static_cast<long>(value));
  } else {
    // Negating through the unsigned type keeps INT64_MIN defined.
    const uint64_t magnitude =
        value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    SetUInt64(magnitude);
    if (value < 0) mpz_neg(_value.get_mpz_t(), _value.get_mpz_t());
  }
}

void BigInteger::SetUInt64(uint64_t value) {
  if constexpr (sizeof(unsigned long) >= sizeof(uint64_t)) {
    mpz_set_ui(_value.get_mpz_t(), static_cast<unsigned long>(value));
  } else {
    mpz_import(_value.get_mpz_t(), 1, 1, sizeof(value), 0, 0, &value);
  }
}

std::optional<BigInteger> BigInteger::Parse(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  const std::string_view digits = negative ? text.substr(1) : text;
  if (digits.empty()) return std::nullopt;
  for (const char c : digits) {
    if (!IsDigit(c)) return std::nullopt;
  }

  BigInteger result;
  if (digits.size() <= 18) {
    // Eighteen digits always fit in 63 bits: no GMP string scan and no temporary copy.
    int64_t value = 0;
    for (const char c : digits) value = value * 10 + (c - '0');
    result.SetInt64(negative ? -value : value);
    return result;
  }
  // GMP wants a terminated string; the text was checked above, so it cannot fail.
  const std::string terminated(digits);
  mpz_set_str(result._value.get_mpz_t(), terminated.c_str(), 10);
  if (negative) mpz_neg(result._value.get_mpz_t(), result._value.get_mpz_t());
  return result;
}

bool BigInteger::TryParse(std::string_view text, BigInteger& result) {
  auto parsed = Parse(text);
  if (!parsed) return false;
  result = std::move(*parsed);
  return true;
}

BigInteger BigInteger::Pow(const BigInteger& base, uint32_t exponent) {
  BigInteger result;
  mpz_pow_ui(result._value.get_mpz_t(), base._value.get_mpz_t(), exponent);
  return result;
}

const BigInteger& BigInteger::PowerOfTen(uint32_t exponent) {
  if (exponent > MAX_CACHED_POWER_OF_TEN) {
    throw std::out_of_range("BigInteger::PowerOfTen: 10^" + std::to_string(exponent) +
                            " is beyond the cached table (at most 10^" +
                            std::to_string(MAX_CACHED_POWER_OF_TEN) + "); use Pow");
  }
  return Table().Get(exponent);
}

std::string BigInteger::ToString() const {
  std::string text;
  AppendDecimal(text);
  return text;
}

void BigInteger::AppendDecimal(std::string& out) const {
  mpz_srcptr value = _value.get_mpz_t();
#ifdef FUELHUB_FAST_DECIMAL_TEXT
  std::size_t size = mpz_size(value);
  if (size <= SMALL_TEXT_LIMBS) {
    if (mpz_sgn(value) < 0) out.push_back('-');
    // Amounts of a few limbs are the common case (balances, prices); peeling off nineteen
    // digits per division by 10^19 is several times faster than GMP's general conversion.
    std::array<uint64_t, SMALL_TEXT_LIMBS> limbs{};
    std::copy_n(mpz_limbs_read(value), size, limbs.begin());
    std::array<uint64_t, SMALL_TEXT_LIMBS + 1> chunks{};
    std::size_t chunkCount = 0;
    do {
      uint64_t remainder = 0;
      for (std::size_t i = size; i-- > 0;) {
        limbs[i] = DivideByTextChunk(remainder, limbs[i], remainder);
      }
      chunks[chunkCount++] = remainder;
      while (size > 0 && limbs[size - 1] == 0) --size;
    } while (size > 0);

    char digits[20 * (SMALL_TEXT_LIMBS + 1)];
    char* end = std::to_chars(std::begin(digits), std::end(digits), chunks[--chunkCount]).ptr;
    while (chunkCount > 0) end = WriteNineteenDigits(end, chunks[--chunkCount]);
    out.append(digits, end);
    return;
  }
#endif
  // sizeinbase may overshoot by one; the sign and the terminator need room too.
  const std::size_t start = out.size();
  out.resize(start + mpz_sizeinbase(value, 10) + 2);
  mpz_get_str(out.data() + start, 10, value);
  out.resize(start + std::char_traits<char>::length(out.data() + start));
}

uint32_t BigInteger::DecimalDigitCount(uint64_t value) {
  // Zero and one both have one digit, so folding zero into one keeps the bit length defined.
  const uint64_t nonZero = value | 1;
  const auto bits = static_cast<uint32_t>(std::bit_width(nonZero));
  const uint32_t guess = (bits * 1233) >> 12;  // 1233 / 4096 is just below log10(2)
  return guess + (nonZero >= POWERS_OF_TEN_U64[guess] ? 1 : 0);
}

uint32_t BigInteger::DecimalDigitCount() const {
  mpz_srcptr value = _value.get_mpz_t();
  if (mpz_size(value) <= 1) return DecimalDigitCount(uint64_t{mpz_getlimbn(value, 0)});

  // GMP's estimate is exact or one too large; one comparison with 10^(estimate-1) settles it.
  const auto estimate = static_cast<uint32_t>(mpz_sizeinbase(value, 10));
  const uint32_t lower = estimate - 1;
  if (lower <= MAX_CACHED_POWER_OF_TEN) {
    return mpz_cmpabs(value, PowerOfTen(lower).Mpz().get_mpz_t()) < 0 ? lower : estimate;
  }
  mpz_class power;
  mpz_ui_pow_ui(power.get_mpz_t(), 10, lower);
  return mpz_cmpabs(value, power.get_mpz_t()) < 0 ? lower : estimate;
}

BigInteger BigInteger::Abs() const {
  BigInteger result;
  mpz_abs(result._value.get_mpz_t(), _value.get_mpz_t());
  return result;
}

std::optional<int64_t> BigInteger::ToInt64() const {
  mpz_srcptr value = _value.get_mpz_t();
  if constexpr (sizeof(long) >= sizeof(int64_t)) {
    if (!mpz_fits_slong_p(value)) return std::nullopt;
    return static_cast<int64_t>(mpz_get_si(value));
  } else {
    if (mpz_sizeinbase(value, 2) > 64) return std::nullopt;
    uint64_t magnitude = 0;
    mpz_export(&magnitude, nullptr, 1, sizeof(magnitude), 0, 0, value);
    const bool negative = mpz_sgn(value) < 0;
    const uint64_t limit = uint64_t{std::numeric_limits<int64_t>::max()} + (negative ? 1 : 0);
    if (magnitude > limit) return std::nullopt;
    return negative ? static_cast<int64_t>(uint64_t{0} - magnitude)
                    : static_cast<int64_t>(magnitude);
  }
}

BigInteger BigInteger::operator-() const {
  BigInteger result;
  mpz_neg(result._value.get_mpz_t(), _value.get_mpz_t());
  return result;
}

BigInteger& BigInteger::operator+=(const BigInteger& other) {
  mpz_add(_value.get_mpz_t(), _value.get_mpz_t(), other._value.get_mpz_t());
  return *this;
}

BigInteger& BigInteger::operator-=(const BigInteger& other) {
  mpz_sub(_value.get_mpz_t(), _value.get_mpz_t(), other._value.get_mpz_t());
  return *this;
}

BigInteger& BigInteger::operator*=(const BigInteger& other) {
  mpz_mul(_value.get_mpz_t(), _value.get_mpz_t(), other._value.get_mpz_t());
  return *this;
}

BigInteger& BigInteger::operator/=(const BigInteger& other) {
  CheckDivisor(other);
  mpz_tdiv_q(_value.get_mpz_t(), _value.get_mpz_t(), other._value.get_mpz_t());
  return *this;
}

BigInteger& BigInteger::operator%=(const BigInteger& other) {
  CheckDivisor(other);
  mpz_tdiv_r(_value.get_mpz_t(), _value.get_mpz_t(), other._value.get_mpz_t());
  return *this;
}

std::ostream& operator<<(std::ostream& out, const BigInteger& value) {
  return out << value.ToString();
}

}  // namespace engine
