#pragma once
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

// The device's local wall-clock time as 100-ns ticks since 0001-01-01 00:00 of the local clock.
// Reads go through the current clock, which tests and headless runs replace.
class WallClock {
 public:
  static constexpr int64_t TICKS_PER_SECOND = 10'000'000;
  virtual ~WallClock() = default;
  virtual int64_t NowTicks() const = 0;

  static WallClock& Current();
  // Null restores the system clock. The caller keeps ownership.
  static void SetCurrent(WallClock* clock);
  static int64_t Now() { return Current().NowTicks(); }

  // Civil local date and time to ticks, and back (proleptic Gregorian calendar).
  static int64_t TicksFromCivil(int year, int month, int day, int hour, int minute, int second);
  // "YYYY-MM-DDTHH:MM:SS"; nothing when the text is not such a time.
  static std::optional<int64_t> ParseIso(const std::string& text);
  static std::string FormatIso(int64_t ticks);
  // Stamps read from saves may be anything; the difference of two far-apart ones does not fit
  // 64 bits, so it is taken in double precision then (exact to well under a second).
  static double SecondsBetween(int64_t fromTicks, int64_t toTicks) {
    int64_t ticks = 0;
    if (__builtin_sub_overflow(toTicks, fromTicks, &ticks))
      return (static_cast<double>(toTicks) - static_cast<double>(fromTicks)) / TICKS_PER_SECOND;
    return static_cast<double>(ticks) / TICKS_PER_SECOND;
  }
  // toTicks - fromTicks, held at the int64 range instead of overflowing.
  static int64_t TicksBetween(int64_t fromTicks, int64_t toTicks) {
    int64_t ticks = 0;
    if (__builtin_sub_overflow(toTicks, fromTicks, &ticks))
      return toTicks > fromTicks ? INT64_MAX : INT64_MIN;
    return ticks;
  }
  // The last tick of 9999-12-31: the end of the calendar stamps are counted in.
  static constexpr int64_t MAX_TICKS = 3'155'378'975'999'999'999;
};

class SystemWallClock : public WallClock {
 public:
  int64_t NowTicks() const override;
};

// Set by hand; also what headless runs advance with their simulated frames.
class ManualWallClock : public WallClock {
 public:
  explicit ManualWallClock(int64_t ticks = 0) : _ticks(ticks) {}
  int64_t NowTicks() const override { return _ticks; }
  void Set(int64_t ticks) { _ticks = ticks; }
  void AdvanceSeconds(double seconds) {
    _ticks += static_cast<int64_t>(seconds * TICKS_PER_SECOND);
  }

 private:
  int64_t _ticks;
};

}  // namespace engine
