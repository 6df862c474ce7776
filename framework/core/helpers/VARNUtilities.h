#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/math/BigInteger.h"

namespace engine {
class Node;
}  // namespace engine

namespace VARN {

// Lists the values of an enumeration for VARNUtilities::GetEnumAsArray, in declaration order:
//   template <> struct VARN::EnumValues<GameItem> {
//     static constexpr std::array VALUES{GameItem::Empty, GameItem::SoftCurrency, ...};
//   };
template <typename T>
struct EnumValues;

// How amounts of money are written: the game's letters (1,23aa) or scientific (1.23e15).
enum class NumberNotation : int32_t { Compact = 0, Scientific = 1 };

class VARNUtilities {
 public:
  static constexpr std::size_t REPRESENTATION_COUNT = 109;

  // The player's choice, honoured by GetFormatLargeNumber. Amounts below 1000 read the same
  // in both.
  static NumberNotation Notation() { return _notation; }
  static void SetNotation(NumberNotation notation) { _notation = notation; }
  // Scientific notation of an amount stored with `accuracy` implied decimal places: three
  // significant digits, truncated, for a whole part of four digits or more ("1.23e15"); an
  // empty text below that.
  static std::string GetScientificNumber(const engine::BigInteger& quantity, int32_t accuracy);

  // Counter text: groups of three digits from 10000 on, joined by `separator`.
  static std::string GetGivenValue(int64_t count, std::string_view separator);

  // Compact notation of an amount stored with `accuracy` implied decimal places (1,05K, 999aa).
  // From 10^327 on the last suffix stays and the lead grows (1000dz).
  static std::string GetFormatLargeNumber(const engine::BigInteger& quantity, int32_t accuracy);
  // Same text without a big-integer temporary, for amounts that fit in 64 bits.
  static std::string GetFormatLargeNumber(int64_t quantity, int32_t accuracy);

  // `time` in seconds: "1d 1h", "1h 0m" or "00:59". A negative time (a deadline already passed)
  // reads as "00:00".
  static std::string GetFormatTime(int64_t time);

  // Uniform draws from a per-thread generator. An empty range yields its lower end.
  static int32_t GetRandomValue(int32_t right);                       // [0, right)
  static int32_t GetRandomValue(int32_t left, int32_t right);         // [left, right)
  static int32_t GetRandomValueInRange(int32_t left, int32_t right);  // [left, right]

  // A screen point (pixels from the top-left) in the units of the rectangle that holds
  // `invoker`, relative to that rectangle's pivot: where to put `invoker` to have it over the
  // point. Zero when `invoker` has no parent rectangle or nothing was laid out yet.
  static glm::vec2 GetCanvasPoint(const engine::Node* invoker, glm::vec2 position);

  // The screen's width and height in pixels.
  static glm::vec2 GetGameSize();
  static bool IsPortrait();
  static bool IsLandscape();
  // Makes the calling thread's draws repeat, for replays and tests.
  static void SetRandomSeed(uint64_t seed);

  template <typename T>
  static constexpr auto GetEnumAsArray() {
    static_assert(std::is_enum_v<T>, "GetEnumAsArray needs an enumeration type");
    static_assert(
        requires { EnumValues<T>::VALUES; },
        "GetEnumAsArray<T> needs a specialisation of VARN::EnumValues<T> that lists "
        "the values in a static constexpr std::array VALUES");
    return EnumValues<T>::VALUES;
  }

 private:
  static inline NumberNotation _notation = NumberNotation::Compact;
  static const std::array<std::string_view, REPRESENTATION_COUNT> _represantations;

  // The decimals (",05") and the suffix ("dz") take at most this many characters.
  static constexpr std::size_t MAX_TAIL_LENGTH = 5;

  // Writes what follows a lead of leadDigitsMinusOne + 1 digits; returns the new end.
  static char* WriteDecimalsAndSuffix(char* out, uint32_t leadDigitsMinusOne, uint32_t belowLead,
                                      std::size_t group);
  static std::string CompactText(uint64_t lead, uint32_t leadDigitsMinusOne, uint32_t belowLead,
                                 std::size_t group);
};

}  // namespace VARN
