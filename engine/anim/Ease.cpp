/*
 * Maps the names of easing curves, as written in content, to Ease values by searching a small
 * constant table.
 */
#include "engine/anim/Ease.h"

#include <array>
#include <utility>

namespace engine {

// The comparison is exact and case-sensitive, so "outback" is unknown. On failure ease is left
// untouched, and a caller can preset a fallback.
bool ParseEase(std::string_view name, Ease& ease) {
  // The count has to match the list when an easing is added. Too small does not compile; too large
  // leaves spare entries with an empty text, which would match an empty name as Linear.
  static constexpr std::array<std::pair<std::string_view, Ease>, 15> NAMES = {{
      {"Linear", Ease::Linear},
      {"InQuad", Ease::InQuad},
      {"OutQuad", Ease::OutQuad},
      {"InOutQuad", Ease::InOutQuad},
      {"InCubic", Ease::InCubic},
      {"OutCubic", Ease::OutCubic},
      {"InOutCubic", Ease::InOutCubic},
      {"InSine", Ease::InSine},
      {"OutSine", Ease::OutSine},
      {"InOutSine", Ease::InOutSine},
      {"InBack", Ease::InBack},
      {"OutBack", Ease::OutBack},
      {"InOutBack", Ease::InOutBack},
      {"OutBounce", Ease::OutBounce},
      {"OutElastic", Ease::OutElastic},
  }};
  for (auto& [text, value] : NAMES) {
    if (text == name) {
      ease = value;
      return true;
    }
  }
  return false;
}

}  // namespace engine
