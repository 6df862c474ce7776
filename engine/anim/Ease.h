#pragma once
#include <string_view>

namespace engine {

// Easing curves of tweens and of smooth animation keys; evaluated by tweeny's easings.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InBack,
  OutBack,
  InOutBack,
  OutBounce,
  OutElastic,
};

// Which clock drives a tween or an animator: game time stops with the time scale, unscaled
// time keeps running (windows and the dimming layer animate while the game is paused).
enum class TimeMode { Game, Unscaled };

// Parses names like "OutBack" (as written in content); false when unknown.
bool ParseEase(std::string_view name, Ease& ease);

}  // namespace engine
