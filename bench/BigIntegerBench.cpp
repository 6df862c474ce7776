/*
 * Times the digit count and the compact text of big integers, then a power of a price multiplier
 * both with an empty cache and with a filled one. The first two walk in turn through sixteen
 * amounts of one length, made before timing starts, and run once for each length given to them.
 * The power cache is shared by the last two, so each sets it to the state it needs and neither
 * depends on which ran first.
 */
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/math/BigInteger.h"
#include "framework/core/helpers/VARNUtilities.h"
#include "game/economy/BigIntegerExtension.h"

namespace {

using engine::BigInteger;

// Amounts with exactly `digits` digits: the power of ten and the run of nines at either end of
// the range (where GMP's digit estimate overshoots) and fourteen with random digits.
std::vector<BigInteger> AmountsWithDigits(uint32_t digits) {
  std::vector<BigInteger> amounts = {BigInteger::Pow(10, digits - 1),
                                     BigInteger::Pow(10, digits) - 1};
  // Seeded with the length, so each run of the same build measures the same amounts.
  std::mt19937 random(digits);
  std::uniform_int_distribution<int> digit(0, 9);
  for (int i = 0; i < 14; ++i) {
    // The first digit must not be zero, or the number would be shorter than asked for: a draw of 0
    // to 9 taken modulo 9 gives '1' to '9', with both 0 and 9 landing on '1'.
    std::string text(1, static_cast<char>('1' + digit(random) % 9));
    while (text.size() < digits) text.push_back(static_cast<char>('0' + digit(random)));
    amounts.push_back(BigInteger::Parse(text).value());
  }
  return amounts;
}

void BM_DecimalDigitCount(benchmark::State& state) {
  const auto amounts = AmountsWithDigits(static_cast<uint32_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(amounts[i].DecimalDigitCount());
    i = (i + 1) % amounts.size();
  }
}
BENCHMARK(BM_DecimalDigitCount)->Arg(18)->Arg(40)->Arg(100)->Arg(326)->Arg(400);

void BM_GetFormatLargeNumber(benchmark::State& state) {
  const auto amounts = AmountsWithDigits(static_cast<uint32_t>(state.range(0)));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(VARN::VARNUtilities::GetFormatLargeNumber(amounts[i], 2));
    i = (i + 1) % amounts.size();
  }
}
BENCHMARK(BM_GetFormatLargeNumber)->Arg(18)->Arg(40)->Arg(100)->Arg(326)->Arg(400);

// A designer's object at level 1000: the price grows by 1.15 per level.
const BigInteger& BasePrice() {
  // Parsed on the first call only, so the timed loops pay for it at most once.
  static const BigInteger price = BigInteger::Parse("125000000000").value();
  return price;
}

void BM_PowWithProjectAccuracyCold(benchmark::State& state) {
  for (auto _ : state) {
    // Clearing is inside the timed loop, so its cost is part of the result.
    FENK::BigIntegerExtension::ClearPowerCache();
    benchmark::DoNotOptimize(
        FENK::BigIntegerExtension::PowWithProjectAccuracy(BasePrice(), 1.15, 1000, 2));
  }
}
BENCHMARK(BM_PowWithProjectAccuracyCold);

void BM_PowWithProjectAccuracyWarm(benchmark::State& state) {
  FENK::BigIntegerExtension::ClearPowerCache();
  benchmark::DoNotOptimize(
      FENK::BigIntegerExtension::PowWithProjectAccuracy(BasePrice(), 1.15, 1000, 2));
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        FENK::BigIntegerExtension::PowWithProjectAccuracy(BasePrice(), 1.15, 1000, 2));
  }
}
BENCHMARK(BM_PowWithProjectAccuracyWarm);

}  // namespace
