#pragma once
#include <cstdint>

namespace VARN {

// The settings a window template chooses from. The numbers are what templates store: never
// renumber. Values outside a list behave as its first entry.
enum class WindowAnimationType : int32_t { Empty = 0, ScaleXY = 1 };
// What happens to a window when another one covers it.
enum class OverlapWindowType : int32_t { Hide = 0, Blackout = 1 };
enum class WindowBlackoutType : int32_t { Default = 0, Custom = 1 };
// Overrides the project-wide blur switch for one window.
enum class WindowBlurType : int32_t { Default = 0, Enabled = 1, Disabled = 2 };
// How the animated part is scaled to a screen whose aspect differs from the reference.
enum class WindowResolutionAdaptationType : int32_t {
  Disabled = 0,
  Stretch = 1,
  StretchMatchWidth = 2
};
// The phases of a window: being shown, on screen, closed.
enum class WindowState : int32_t { SHOW = 0, SHOWN = 1, CLOSED = 2 };

}  // namespace VARN
