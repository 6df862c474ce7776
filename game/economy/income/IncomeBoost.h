#pragma once
#include <cstdint>
#include <string>

namespace FENK {

// Doubled income for a while, earned by watching a rewarded video. The countdown is a saved
// timer of the timer service on global time, so it runs on while the game is closed and
// survives a restart; while it runs every production cycle pays twice, and the time away it
// covered is paid twice too.
class IncomeBoost {
 public:
  static constexpr const char* EVENT_ID = "double_income";
  static constexpr int64_t DURATION_SECONDS = 4 * 3600;  // what one video adds
  static constexpr int64_t MAX_SECONDS = 12 * 3600;      // videos stack up to this
  static constexpr int MULTIPLIER = 2;

  // Seconds left; 0 when no boost runs (or there is no timer service).
  static int64_t RemainingSeconds();
  static bool IsActive() { return RemainingSeconds() > 0; }
  static int Multiplier() { return IsActive() ? MULTIPLIER : 1; }
  // Another video would still add time.
  static bool CanExtend();
  // Adds one video's time, up to the maximum, and records when it ends for the offline
  // settlement. False when nothing was added.
  static bool Grant();
  // "3:59:07" / "12:05": the time left as the HUD shows it.
  static std::string Format(int64_t seconds);
};

}  // namespace FENK
