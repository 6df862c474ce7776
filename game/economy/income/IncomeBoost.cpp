/*
 * Keeps the doubled-income countdown as a single timer event and derives the time left and whether
 * more fits from it. Grant swaps that event for a longer one, then stores the matching end time in
 * the income model. Without a timer service no boost runs and none can be granted.
 */
#include "game/economy/income/IncomeBoost.h"

#include <algorithm>
#include <cstdio>

#include "engine/time/WallClock.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/time/ITimeManager.h"
#include "game/Game.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/income/IncomeObjectsModel.h"

namespace FENK {
namespace {

VARN::ITimeManager* Timers() {
  VARN::VarnCore* core = VARN::Varn::Core();
  return core != nullptr ? core->Time() : nullptr;
}

}  // namespace

int64_t IncomeBoost::RemainingSeconds() {
  VARN::ITimeManager* timers = Timers();
  if (timers == nullptr || !timers->IsExistEvent(EVENT_ID)) return 0;
  return std::max<int64_t>(0, timers->GetRemainingTimeEvent(EVENT_ID));
}

bool IncomeBoost::CanExtend() { return Timers() != nullptr && RemainingSeconds() < MAX_SECONDS; }

bool IncomeBoost::Grant() {
  VARN::ITimeManager* timers = Timers();
  if (timers == nullptr) return false;
  const int64_t remaining = RemainingSeconds();
  // With 3 hours left the total becomes 7; with 10 left the sum of 14 is cut to 12, so only 2 are
  // added.
  const int64_t total = std::min(MAX_SECONDS, remaining + DURATION_SECONDS);
  if (total <= remaining) return false;
  // A timer's length cannot change: the running one is replaced by one with the new total.
  timers->UnRegisterEvent(EVENT_ID, true);
  if (!timers->RegisterEvent(EVENT_ID, total, true, true)) return false;
  // Stored as an absolute end in clock ticks, and only once the new timer was accepted.
  if (Game::IncomeObjects != nullptr)
    Game::IncomeObjects->MutableModel().SetDoubleIncomeEndsAt(
        engine::WallClock::Now() + total * engine::WallClock::TICKS_PER_SECOND);
  VARN::Varn::Log("double income for " + Format(total));
  return true;
}

std::string IncomeBoost::Format(int64_t seconds) {
  seconds = std::max<int64_t>(0, seconds);
  char text[32];
  // 14347 seconds give h = 3, m = 239 % 60 = 59 and s = 7, shown as 3:59:07.
  const long long h = seconds / 3600, m = seconds / 60 % 60, s = seconds % 60;
  if (h > 0)
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", h, m, s);
  else
    std::snprintf(text, sizeof text, "%lld:%02lld", m, s);
  return text;
}

}  // namespace FENK
