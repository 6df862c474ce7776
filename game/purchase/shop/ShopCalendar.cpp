#include "game/purchase/shop/ShopCalendar.h"

#include "engine/time/WallClock.h"

namespace FENK {
namespace {

constexpr int64_t TICKS_PER_DAY = engine::WallClock::TICKS_PER_SECOND * 86400;

// Days since 0001-01-01, rounded down also for ticks before it (a damaged record).
int64_t DayNumber(int64_t ticks) {
  int64_t day = ticks / TICKS_PER_DAY;
  if (ticks % TICKS_PER_DAY < 0) --day;
  return day;
}

}  // namespace

int64_t ShopCalendar::DaysBetween(int64_t lastTicks, int64_t nowTicks) {
  return DayNumber(nowTicks) - DayNumber(lastTicks);
}

bool ShopCalendar::CanBeUpdated(int64_t nowTicks, int64_t lastTicks, int32_t days) {
  return DaysBetween(lastTicks, nowTicks) >= days;
}

}  // namespace FENK
