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
  static double SecondsBetween(int64_t fromTicks, int64_t toTicks) {
    return static_cast<double>(toTicks - fromTicks) / TICKS_PER_SECOND;
  }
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
