#include "framework/core/helpers/VARNUtilities.h"

#include <algorithm>
#include <charconv>
#include <random>

#include "engine/core/Node.h"
#include "engine/platform/Application.h"
#include "engine/ui/RectTransform.h"

namespace VARN {
namespace {

using engine::BigInteger;

constexpr std::size_t LAST_GROUP = VARNUtilities::REPRESENTATION_COUNT - 1;
constexpr int32_t MAX_INT64_ACCURACY = 18;  // 10^18 is the largest power of ten in an int64

constexpr const auto& POWERS_OF_TEN = BigInteger::POWERS_OF_TEN_U64;

// Static storage for the suffix texts, so the table can hand out views into it.
struct SuffixTexts {
  std::array<std::array<char, 3>, VARNUtilities::REPRESENTATION_COUNT> text{};
  std::array<uint8_t, VARNUtilities::REPRESENTATION_COUNT> length{};
};

constexpr SuffixTexts SUFFIX_TEXTS = [] {
  SuffixTexts texts;
  constexpr std::string_view NAMED[] = {"", "K", "M", "B", "T"};
  std::size_t index = 0;
  for (const std::string_view name : NAMED) {
    std::copy(name.begin(), name.end(), texts.text[index].begin());
    texts.length[index++] = static_cast<uint8_t>(name.size());
  }
  for (char first = 'a'; first <= 'd'; ++first) {
    for (char second = 'a'; second <= 'z'; ++second) {
      texts.text[index] = {first, second, '\0'};
      texts.length[index++] = 2;
    }
  }
  return texts;
}();

static_assert(5 + 4 * 26 == VARNUtilities::REPRESENTATION_COUNT);

constexpr std::array<std::string_view, VARNUtilities::REPRESENTATION_COUNT> MakeRepresentations() {
  std::array<std::string_view, VARNUtilities::REPRESENTATION_COUNT> table{};
  for (std::size_t i = 0; i < table.size(); ++i) {
    table[i] = std::string_view(SUFFIX_TEXTS.text[i].data(), SUFFIX_TEXTS.length[i]);
  }
  return table;
}

void AppendUnsigned(std::string& out, uint64_t value) {
  char buffer[20];
  const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
  out.append(buffer, result.ptr);
}

void AppendSigned(std::string& out, int64_t value) {
  char buffer[20];
  const auto result = std::to_chars(std::begin(buffer), std::end(buffer), value);
  out.append(buffer, result.ptr);
}

// Appends `value` with at least `width` digits, leading zeros kept.
void AppendPadded(std::string& out, uint64_t value, uint32_t width) {
  const uint32_t digits = BigInteger::DecimalDigitCount(value);
  if (digits < width) out.append(width - digits, '0');
  AppendUnsigned(out, value);
}

// The division that reads the top digits has a quotient of a few digits, so it costs about one
// pass over the dividend; a per-thread quotient keeps it free of allocations.
const BigInteger& DivideByPowerOfTen(const BigInteger& value, uint32_t exponent) {
  thread_local BigInteger quotient;
  mpz_ptr out = quotient.Mpz().get_mpz_t();
  if (exponent < POWERS_OF_TEN.size() && sizeof(unsigned long) >= sizeof(uint64_t)) {
    mpz_tdiv_q_ui(out, value.Mpz().get_mpz_t(),
                  static_cast<unsigned long>(POWERS_OF_TEN[exponent]));
  } else if (exponent <= BigInteger::MAX_CACHED_POWER_OF_TEN) {
    mpz_tdiv_q(out, value.Mpz().get_mpz_t(), BigInteger::PowerOfTen(exponent).Mpz().get_mpz_t());
  } else {
    mpz_tdiv_q(out, value.Mpz().get_mpz_t(), BigInteger::Pow(10, exponent).Mpz().get_mpz_t());
  }
  return quotient;
}

std::mt19937_64& Generator() {
  thread_local std::mt19937_64 generator{std::random_device{}()};
  return generator;
}

int32_t Draw(int64_t lowest, int64_t highest) {
  std::uniform_int_distribution<int64_t> distribution(lowest, highest);
  return static_cast<int32_t>(distribution(Generator()));
}

void AppendTwoDigits(std::string& out, int64_t value) {
  if (value < 10) out.push_back('0');
  AppendSigned(out, value);
}

}  // namespace

// constinit: formatting from another static initialiser must never see an empty table.
constinit const std::array<std::string_view, VARNUtilities::REPRESENTATION_COUNT>
    VARNUtilities::_represantations = MakeRepresentations();

char* VARNUtilities::WriteDecimalsAndSuffix(char* out, uint32_t leadDigitsMinusOne,
                                            uint32_t belowLead, std::size_t group) {
  const uint32_t f = leadDigitsMinusOne;
  uint32_t t = 0;
  int32_t places = 2 - static_cast<int32_t>(f);
  if (places >= 1) {
    t = belowLead;
    const uint32_t endsInZero = t % 10 == 0 ? 1 : 0;
    places -= static_cast<int32_t>(endsInZero);
    if (places <= 1) t /= static_cast<uint32_t>(POWERS_OF_TEN[f + endsInZero]);
  }
  if (t > 0) {
    // t is below 100 here, so the decimals never pass the three characters they are cut to.
    *out++ = ',';
    if (places == 2 && t < 10) *out++ = '0';
    out = std::to_chars(out, out + 2, t).ptr;
  }
  const std::string_view suffix = _represantations[group];
  return std::copy(suffix.begin(), suffix.end(), out);
}

std::string VARNUtilities::CompactText(uint64_t lead, uint32_t leadDigitsMinusOne,
                                       uint32_t belowLead, std::size_t group) {
  char buffer[20 + MAX_TAIL_LENGTH];
  char* end = std::to_chars(buffer, buffer + 20, lead).ptr;
  end = WriteDecimalsAndSuffix(end, leadDigitsMinusOne, belowLead, group);
  return std::string(buffer, end);
}

std::string VARNUtilities::GetScientificNumber(const BigInteger& quantity, int32_t accuracy) {
  std::string digits = quantity.Abs().ToString();
  const auto places = static_cast<size_t>(std::max(accuracy, 0));
  if (digits.size() < places + 4) return std::string();
  const size_t exponent = digits.size() - places - 1;
  std::string out = quantity.Sign() < 0 ? "-" : "";
  out += digits[0];
  out += '.';
  out += digits.substr(1, 2);
  out += 'e';
  AppendUnsigned(out, exponent);
  return out;
}

std::string VARNUtilities::GetFormatLargeNumber(int64_t quantity, int32_t accuracy) {
  if (quantity == 0) return "0";
  if (_notation == NumberNotation::Scientific) {
    std::string text = GetScientificNumber(BigInteger(quantity), accuracy);
    if (!text.empty()) return text;
  }
  if (accuracy > MAX_INT64_ACCURACY) return GetFormatLargeNumber(BigInteger(quantity), accuracy);

  const auto places = static_cast<uint32_t>(std::max(accuracy, 0));
  const auto scale = static_cast<int64_t>(POWERS_OF_TEN[places]);
  const int64_t whole = quantity / scale;
  const int64_t decimals = quantity % scale;
  if (whole < 1000) {
    // Every negative amount lands here, so the whole part may take all 20 characters.
    char buffer[20 + 1 + MAX_INT64_ACCURACY];
    char* end = std::to_chars(buffer, buffer + 20, whole).ptr;
    if (decimals > 0) {
      *end++ = '.';
      const uint32_t digits = BigInteger::DecimalDigitCount(static_cast<uint64_t>(decimals));
      end = std::fill_n(end, places - digits, '0');
      end = std::to_chars(end, end + digits, decimals).ptr;
    }
    return std::string(buffer, end);
  }

  const auto q = static_cast<uint64_t>(whole);
  const uint32_t e = BigInteger::DecimalDigitCount(q) - 1;
  const uint32_t group = e / 3;  // an int64 has at most 19 digits, far below the last group
  const uint32_t f = e - 3 * group;
  if (f <= 1) {
    const uint64_t top = q / POWERS_OF_TEN[3 * group - 2];
    return CompactText(top / 100, f, static_cast<uint32_t>(top % 100), group);
  }
  return CompactText(q / POWERS_OF_TEN[3 * group], f, 0, group);
}

std::string VARNUtilities::GetFormatLargeNumber(const BigInteger& quantity, int32_t accuracy) {
  const int sign = quantity.Sign();
  if (sign == 0) return "0";
  if (_notation == NumberNotation::Scientific) {
    std::string text = GetScientificNumber(quantity, accuracy);
    if (!text.empty()) return text;
  }
  if (accuracy <= MAX_INT64_ACCURACY) {
    if (const auto small = quantity.ToInt64()) return GetFormatLargeNumber(*small, accuracy);
  }

  const auto places = static_cast<uint32_t>(std::max(accuracy, 0));
  if (sign > 0) {
    const uint32_t digits = quantity.DecimalDigitCount();
    if (digits > places + 3) {
      // The whole part has at least four digits. Both quotients below are read straight from
      // the stored amount: dividing by 10^places and then by 10^k truncates the same way as
      // dividing once by 10^(places + k), and it skips a full-size division.
      const uint32_t e = digits - 1 - places;
      const uint32_t group = std::min<uint32_t>(e / 3, LAST_GROUP);
      const uint32_t f = e - 3 * group;
      if (f <= 1) {
        const auto top = static_cast<uint32_t>(
            mpz_get_ui(DivideByPowerOfTen(quantity, 3 * group - 2 + places).Mpz().get_mpz_t()));
        return CompactText(top / 100, f, top % 100, group);
      }
      const BigInteger& lead = DivideByPowerOfTen(quantity, 3 * group + places);
      // A lead of up to nine digits fits any unsigned long, even a 32-bit one.
      if (f <= 8) return CompactText(mpz_get_ui(lead.Mpz().get_mpz_t()), f, 0, group);
      // Beyond the last suffix the lead keeps growing.
      std::string out;
      out.reserve(f + 2 + MAX_TAIL_LENGTH);
      lead.AppendDecimal(out);
      char tail[MAX_TAIL_LENGTH];
      out.append(tail, WriteDecimalsAndSuffix(tail, f, 0, group));
      return out;
    }
  }

  // Negative amounts and small ones with long decimals: the exact split of step one.
  mpz_class whole;
  mpz_class decimals;
  BigInteger uncachedScale;
  const BigInteger* scale = &uncachedScale;
  if (places <= BigInteger::MAX_CACHED_POWER_OF_TEN) {
    scale = &BigInteger::PowerOfTen(places);
  } else {
    uncachedScale = BigInteger::Pow(10, places);
  }
  mpz_tdiv_qr(whole.get_mpz_t(), decimals.get_mpz_t(), quantity.Mpz().get_mpz_t(),
              scale->Mpz().get_mpz_t());
  std::string out = BigInteger(std::move(whole)).ToString();
  if (mpz_sgn(decimals.get_mpz_t()) > 0) {
    const std::string decimalText = BigInteger(std::move(decimals)).ToString();
    out.push_back('.');
    out.append(places - decimalText.size(), '0');
    out.append(decimalText);
  }
  return out;
}

std::string VARNUtilities::GetGivenValue(int64_t count, std::string_view separator) {
  std::string out;
  if (count < 10000) {
    AppendSigned(out, count);
    return out;
  }
  // Groups come out lowest first; they are collected and then written highest first.
  std::array<uint32_t, 7> groups{};
  std::size_t groupCount = 0;
  while (count >= 1000) {
    groups[groupCount++] = static_cast<uint32_t>(count % 1000);
    count /= 1000;
  }
  AppendSigned(out, count);
  while (groupCount > 0) {
    out.append(separator);
    AppendPadded(out, groups[--groupCount], 3);
  }
  return out;
}

std::string VARNUtilities::GetFormatTime(int64_t time) {
  time = std::max<int64_t>(time, 0);
  const int64_t days = time / 86400;
  const int64_t hours = time % 86400 / 3600;
  const int64_t minutes = time % 3600 / 60;
  const int64_t seconds = time % 60;

  std::string out;
  if (days > 0) {
    AppendSigned(out, days);
    out.append("d ");
    AppendSigned(out, hours);
    out.push_back('h');
  } else if (hours > 0) {
    AppendSigned(out, hours);
    out.append("h ");
    AppendSigned(out, minutes);
    out.push_back('m');
  } else {
    AppendTwoDigits(out, minutes);
    out.push_back(':');
    AppendTwoDigits(out, seconds);
  }
  return out;
}

int32_t VARNUtilities::GetRandomValue(int32_t right) { return GetRandomValue(0, right); }

int32_t VARNUtilities::GetRandomValue(int32_t left, int32_t right) {
  if (right <= left) return left;
  return Draw(left, int64_t{right} - 1);
}

int32_t VARNUtilities::GetRandomValueInRange(int32_t left, int32_t right) {
  if (right < left) return left;
  return Draw(left, right);
}

void VARNUtilities::SetRandomSeed(uint64_t seed) { Generator().seed(seed); }

glm::vec2 VARNUtilities::GetCanvasPoint(const engine::Node* invoker, glm::vec2 position) {
  if (invoker == nullptr || invoker->Parent() == nullptr) return {0, 0};
  auto* parent = invoker->Parent()->GetComponent<engine::RectTransform>();
  glm::vec2 local{0, 0};
  // The layout's mapping already holds the canvas scale, so the local point is in the units
  // an anchored position takes; scaling it again would misplace it on any screen that is not
  // the reference size.
  if (parent == nullptr || !parent->ScreenToLocal(position, local)) return {0, 0};
  return local;
}

glm::vec2 VARNUtilities::GetGameSize() { return glm::vec2(engine::Application::ScreenSize()); }

bool VARNUtilities::IsPortrait() {
  glm::vec2 size = GetGameSize();
  return size.x < size.y;
}

bool VARNUtilities::IsLandscape() {
  glm::vec2 size = GetGameSize();
  return size.y < size.x;
}

}  // namespace VARN
