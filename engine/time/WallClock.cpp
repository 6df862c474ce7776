/*
 * Converts between civil dates, ISO text and 100-ns ticks, and holds the replaceable clock that
 * Current hands out. Dates pass through a day count from 0001-01-01: DaysFromCivil builds it and
 * CivilFromDays inverts it, so both must use the same offsets. ParseIso runs the two in turn to
 * check a date, while FormatIso needs only the inverse.
 */
#include "engine/time/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {

SystemWallClock g_system;
// Never null, since SetCurrent swaps null for g_system; Current dereferences it unchecked.
WallClock* g_current = &g_system;

// Days from 0001-01-01 to the given civil date (Howard Hinnant's days_from_civil, shifted).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years start in March here, so January and February belong to the year before and a leap day
  // falls at the year's end.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  const int64_t daysFrom1970 = era * 146097 + static_cast<int64_t>(doe) - 719468;
  return daysFrom1970 + 719162;  // 0001-01-01 is 719162 days before 1970-01-01
}

void CivilFromDays(int64_t days, int& year, int& month, int& day) {
  // Day 0 becomes 306, the distance from 0000-03-01 to 0001-01-01, and comes out as year 1, month
  // 1, day 1.
  int64_t z = days - 719162 + 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(y + (month <= 2));
}

}  // namespace

WallClock& WallClock::Current() { return *g_current; }

void WallClock::SetCurrent(WallClock* clock) { g_current = clock != nullptr ? clock : &g_system; }

int64_t WallClock::TicksFromCivil(int year, int month, int day, int hour, int minute,
                                  int second) {
  int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day));
  int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second;
  return seconds * TICKS_PER_SECOND;
}

std::optional<int64_t> WallClock::ParseIso(const std::string& text) {
  int y, mo, d, h, mi, s;
  char tail;
  // Exactly six conversions are wanted: a seventh means text follows the seconds.
  if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) !=
      6)
    return std::nullopt;
  if (text.size() != 19 || y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 ||
      s > 59 || h < 0 || mi < 0 || s < 0)
    return std::nullopt;
  // The range checks come first because TicksFromCivil casts month and day to unsigned.
  int64_t ticks = TicksFromCivil(y, mo, d, h, mi, s);
  // Reject dates such as 02-30 that roll over into the next month.
  int cy, cm, cd;
  CivilFromDays(ticks / TICKS_PER_SECOND / 86400, cy, cm, cd);
  if (cy != y || cm != mo || cd != d) return std::nullopt;
  return ticks;
}

std::string WallClock::FormatIso(int64_t ticks) {
  // Fractions of a second are dropped. A rest of 71940 seconds prints as 19:59:00.
  int64_t seconds = ticks / TICKS_PER_SECOND;
  int64_t days = seconds / 86400;
  int64_t rest = seconds % 86400;
  int y, m, d;
  CivilFromDays(days, y, m, d);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", y, m, d,
                static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60),
                static_cast<int>(rest % 60));
  return buffer;
}

int64_t SystemWallClock::NowTicks() const {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // localtime_r yields whole seconds only, so the fraction comes from the original reading: 123 ms
  // adds 1,230,000 ticks.
  auto sub = duration_cast<nanoseconds>(now.time_since_epoch()) % seconds(1);
  return TicksFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec) +
         sub.count() / 100;
}

}  // namespace engine
