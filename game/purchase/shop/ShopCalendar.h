#pragma once
#include <cstdint>

namespace FENK {

// Calendar-day arithmetic of the shop's refreshes, on local wall-clock ticks.
class ShopCalendar {
 public:
  // Local calendar days from the day of `last` to the day of `now`; negative when the clock
  // was set back before `last`.
  static int64_t DaysBetween(int64_t lastTicks, int64_t nowTicks);
  // At least `days` calendar days lie between the day of `last` and the day of `now`.
  static bool CanBeUpdated(int64_t nowTicks, int64_t lastTicks, int32_t days);
};

}  // namespace FENK
