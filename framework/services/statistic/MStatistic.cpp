/*
 * Counts sessions and the days since the first launch, and reports game time from a named watch.
 * Init loads the record and counts the session; Start then joins the core's components and ensures
 * the watch exists. The watch belongs to the time service, so it is looked up at each use and its
 * absence is tolerated.
 */
#include "framework/services/statistic/MStatistic.h"

#include <limits>

#include "engine/time/WallClock.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/time/ITimeManager.h"

namespace VARN {
namespace {

constexpr int64_t TICKS_PER_DAY = engine::WallClock::TICKS_PER_SECOND * 86400;

// Rounds towards the earlier day, so ticks just below zero give day -1, not 0.
int64_t DayNumber(int64_t ticks) {
  int64_t day = ticks / TICKS_PER_DAY;
  return ticks % TICKS_PER_DAY < 0 ? day - 1 : day;
}

}  // namespace

StatisticState MStatistic::CreateDefaultState() {
  StatisticState state;
  state.FirstLaunchTimestamp = engine::WallClock::Now();
  return state;
}

bool MStatistic::AcceptLoadedState(const StatisticState& state, std::string& why) {
  if (state.SessionCount < 0) {
    why = "a negative session count";
    return false;
  }
  if (state.FirstLaunchTimestamp < 0) {
    why = "a first launch before the calendar begins";
    return false;
  }
  return true;
}

void MStatistic::Init() {
  Initialize();
  // Stops at the largest int32 value, since one more would overflow.
  if (State.SessionCount < std::numeric_limits<int32_t>::max()) ++State.SessionCount;
}

void MStatistic::Start() {
  if (VarnCore* core = Varn::Core()) core->Register(this);
  EnsureWatch();
}

void MStatistic::EnsureWatch() {
  VarnCore* core = Varn::Core();
  ITimeManager* time = core ? core->Time() : nullptr;
  // An existing watch is left alone, so repeated calls do not register it twice.
  if (time != nullptr && !time->IsExistWatch(WATCH_GAME_TIME))
    time->RegisterWatch(WATCH_GAME_TIME, false, true);
}

int MStatistic::DaysInGame() const {
  // Calendar days of local time: a first launch at 23:50 is one day old ten minutes later.
  int64_t days = DayNumber(engine::WallClock::Now()) - DayNumber(State.FirstLaunchTimestamp);
  if (days < 0) return 0;  // a clock set back before the first launch
  return days > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max()
                                                 : static_cast<int>(days);
}

void MStatistic::SetEnvironmentArgs(std::map<std::string, std::string>& args) const {
  VarnCore* core = Varn::Core();
  ITimeManager* time = core ? core->Time() : nullptr;
  int64_t seconds = time != nullptr && time->IsExistWatch(WATCH_GAME_TIME)
                        ? time->GetLastTimeWatch(WATCH_GAME_TIME)
                        : -1;
  // emplace keeps a "time" entry the caller has already set.
  args.emplace("time", std::to_string(seconds));
}

void MStatistic::ResetStateComponent() {
  // A restart keeps the session count and the first launch.
  State.TutorialNumerationIdx.clear();
  EnsureWatch();
}

}  // namespace VARN
