#include "framework/core/time/TimeManager.h"

#include <algorithm>
#include <cmath>

#include "engine/time/WallClock.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"

namespace VARN {

TimeManager::~TimeManager() { PrepareClearComponent(); }

TimeState TimeManager::CreateDefaultState() {
  TimeState state;
  state.SaveTimestamp = engine::WallClock::Now();
  return state;
}

TimeManager::Entry TimeManager::Restore(const TimeData& saved) {
  auto entry = std::make_shared<TimeData>(saved);
  entry->IsSave = true;
  // A saved completed or removed entry comes back running; the next tick settles it again.
  entry->State = saved.IsPaused ? TimeDataState::Paused : TimeDataState::Active;
  return entry;
}

double TimeManager::OfflineSeconds() const {
  // A clock set back counts as no time away. The stamp never moves back with it (StampNow), so
  // setting the clock forward again pays only the real absence, not the same hours twice.
  return std::max(0.0,
                  engine::WallClock::SecondsBetween(State.SaveTimestamp, engine::WallClock::Now()));
}

bool TimeManager::AcceptLoadedState(const TimeState& state, std::string& why) {
  if (state.SaveTimestamp < 0 || state.SaveTimestamp > engine::WallClock::MAX_TICKS) {
    why = "SaveTimestamp: " + std::to_string(state.SaveTimestamp) + " is not a time of day";
    return false;
  }
  // Remaining and elapsed times are turned into 64-bit seconds when asked for; a year counts
  // some 3e7 of them, so this leaves every real timer room.
  constexpr double MAX_SECONDS = 1e15;
  const std::pair<const char*, const std::vector<TimeData>*> lists[] = {
      {"Events", &state.Events}, {"Watches", &state.Watches}};
  for (const auto& [name, list] : lists) {
    for (size_t i = 0; i < list->size(); ++i) {
      const TimeData& entry = (*list)[i];
      const std::string at = std::string(name) + "[" + std::to_string(i) + "]";
      const int32_t type = static_cast<int32_t>(entry.TimeType);
      const int32_t stateValue = static_cast<int32_t>(entry.State);
      if (!(std::abs(entry.Time) <= MAX_SECONDS)) {
        why = at + ".Time: out of range";
        return false;
      }
      if (type < 0 || type > 1) {
        why = at + ".TimeType: " + std::to_string(type) + " is not a time type";
        return false;
      }
      if (stateValue < 0 || stateValue > 3) {
        why = at + ".State: " + std::to_string(stateValue) + " is not a timer state";
        return false;
      }
    }
  }
  return true;
}

void TimeManager::ApplyOfflineSeconds(std::vector<Entry>& entries, double seconds, bool countDown) {
  // Nothing completes here, the next tick does that.
  for (auto& e : entries) {
    if (e->TimeType != TimeType::Global || e->State != TimeDataState::Active) continue;
    e->Time += countDown ? -seconds : seconds;
  }
}

void TimeManager::Init() {
  Initialize();
  _events.clear();
  _watches.clear();
  _persistedEvents.clear();
  _persistedWatches.clear();
  for (const auto& saved : State.Events) {
    _persistedEvents.push_back(std::make_shared<TimeData>(saved));
    _events.push_back(Restore(saved));
  }
  ApplyOfflineSeconds(_events, OfflineSeconds(), true);
  for (const auto& saved : State.Watches) {
    _persistedWatches.push_back(std::make_shared<TimeData>(saved));
    _watches.push_back(Restore(saved));
  }
  ApplyOfflineSeconds(_watches, OfflineSeconds(), false);
  // The loaded times are now the times of this moment.
  StampNow();
}

void TimeManager::StampNow() {
  // While away no tick runs: the span since the last stamp goes to the global timers first, or
  // it would be lost (a second focus loss, say the window closed while the game was hidden).
  if (_away) {
    const double seconds = OfflineSeconds();
    ApplyOfflineSeconds(_events, seconds, true);
    ApplyOfflineSeconds(_watches, seconds, false);
  }
  State.SaveTimestamp = std::max(State.SaveTimestamp, engine::WallClock::Now());
}

void TimeManager::Start() {
  if (VarnCore* core = Varn::Core()) core->Register(this);
  Varn::OnUpdateCustomTime.Add(this, &TimeManager::CheckTime);
  Varn::OnFocusLost.Add(this, &TimeManager::OnFocusLost);
  Varn::OnFocusRecieve.Add(this, &TimeManager::OnFocusRecieve);
  _tickSubscribed = true;
  _focusSubscribed = true;
}

void TimeManager::PrepareClearComponent() {
  if (_tickSubscribed) Varn::OnUpdateCustomTime.Remove(this, &TimeManager::CheckTime);
  if (_focusSubscribed) {
    Varn::OnFocusLost.Remove(this, &TimeManager::OnFocusLost);
    Varn::OnFocusRecieve.Remove(this, &TimeManager::OnFocusRecieve);
  }
  _tickSubscribed = false;
  _focusSubscribed = false;
}

void TimeManager::SyncPersisted() {
  State.Events.clear();
  for (auto& e : _persistedEvents) State.Events.push_back(*e);
  State.Watches.clear();
  for (auto& w : _persistedWatches) State.Watches.push_back(*w);
}

// Every saved record carries the moment its times were taken, so the next start counts as
// offline only what came after it, whether or not a focus loss preceded the save.
void TimeManager::PrepareForSave() {
  StampNow();
  SyncPersisted();
}

TimeData* TimeManager::FindEvent(const std::string& ID) const {
  for (auto& e : _events)
    if (e->ID == ID && e->State != TimeDataState::ReadyToRemove) return e.get();
  return nullptr;
}

TimeData* TimeManager::FindWatch(const std::string& ID) const {
  for (auto& w : _watches)
    if (w->ID == ID) return w.get();
  return nullptr;
}

bool TimeManager::RegisterEvent(const std::string& ID, int64_t seconds, bool isGlobalTime,
                                bool isSave) {
  if (IsExistEvent(ID)) return false;
  auto e = std::make_shared<TimeData>();
  e->ID = ID;
  e->Time = static_cast<double>(seconds);
  e->TimeType = isGlobalTime ? TimeType::Global : TimeType::Game;
  e->IsSave = isSave;
  _events.push_back(std::move(e));
  return true;
}

void TimeManager::UnRegisterEvent(const std::string& ID, bool isForceRemove) {
  if (isForceRemove) {
    std::erase_if(_persistedEvents, [&](const Entry& e) { return e->ID == ID; });
    std::erase_if(_events, [&](const Entry& e) { return e->ID == ID; });
    return;
  }
  // The entry already waiting for removal is not the one meant: after unregister, register,
  // unregister the new event must go too.
  if (TimeData* live = FindEvent(ID)) live->State = TimeDataState::ReadyToRemove;
}

bool TimeManager::IsExistEvent(const std::string& ID) const { return FindEvent(ID) != nullptr; }

int64_t TimeManager::GetRemainingTimeEvent(const std::string& ID) const {
  const TimeData* e = FindEvent(ID);
  return e == nullptr ? -1 : static_cast<int64_t>(std::trunc(e->Time));
}

bool TimeManager::SetPauseEvent(const std::string& ID, bool isPause) {
  TimeData* e = FindEvent(ID);
  if (e == nullptr || e->State == TimeDataState::Completed) return false;
  e->IsPaused = isPause;
  e->State = isPause ? TimeDataState::Paused : TimeDataState::Active;
  return true;
}

bool TimeManager::IsPauseEvent(const std::string& ID) const {
  const TimeData* e = FindEvent(ID);
  return e != nullptr && e->IsPaused;
}

bool TimeManager::RegisterWatch(const std::string& ID, bool isGlobalTime, bool isSave) {
  if (IsExistWatch(ID)) return false;
  auto w = std::make_shared<TimeData>();
  w->ID = ID;
  w->TimeType = isGlobalTime ? TimeType::Global : TimeType::Game;
  w->IsSave = isSave;
  _watches.push_back(std::move(w));
  return true;
}

void TimeManager::UnRegisterWatch(const std::string& ID) {
  std::erase_if(_persistedWatches, [&](const Entry& w) { return w->ID == ID; });
  std::erase_if(_watches, [&](const Entry& w) { return w->ID == ID; });
}

bool TimeManager::IsExistWatch(const std::string& ID) const { return FindWatch(ID) != nullptr; }

int64_t TimeManager::GetLastTimeWatch(const std::string& ID) const {
  const TimeData* w = FindWatch(ID);
  return w == nullptr ? -1 : static_cast<int64_t>(std::trunc(w->Time));
}

bool TimeManager::SetPauseWatch(const std::string& ID, bool isPause) {
  TimeData* w = FindWatch(ID);
  if (w == nullptr) return false;
  w->IsPaused = isPause;
  w->State = isPause ? TimeDataState::Paused : TimeDataState::Active;
  return true;
}

bool TimeManager::IsPauseWatch(const std::string& ID) const {
  const TimeData* w = FindWatch(ID);
  return w != nullptr && w->IsPaused;
}

void TimeManager::CheckTime(float period) {
  for (const auto& e : _events) {
    if (e->State != TimeDataState::ReadyToRemove) continue;
    std::erase_if(_persistedEvents, [&](const Entry& p) { return p->ID == e->ID; });
  }
  std::erase_if(_events, [](const Entry& e) { return e->State == TimeDataState::ReadyToRemove; });

  std::vector<std::string> ended;
  for (auto& e : _events) {
    if (e->State == TimeDataState::Active) {
      e->Time -= period;
      if (e->Time <= 0) {
        e->Time = 0;
        e->State = TimeDataState::Completed;
        ended.push_back(e->ID);
      }
    } else if (e->State == TimeDataState::Completed) {
      ended.push_back(e->ID);
    }
  }
  for (const auto& id : ended) _onEventEnd.Invoke(id);

  for (auto& w : _watches)
    if (w->State == TimeDataState::Active) w->Time += period;
}

void TimeManager::OnFocusLost() {
  if (_tickSubscribed) {
    Varn::OnUpdateCustomTime.Remove(this, &TimeManager::CheckTime);
    _tickSubscribed = false;
  }
  _persistedEvents.clear();
  for (auto& e : _events)
    if (e->IsSave) _persistedEvents.push_back(e);
  _persistedWatches.clear();
  for (auto& w : _watches)
    if (w->IsSave) _persistedWatches.push_back(w);
  StampNow();
  _away = true;
  SyncPersisted();
  Save(true);
}

void TimeManager::OnFocusRecieve() {
  // Only a return from a focus loss this service saw pays offline time: one that came before
  // the root started was already counted when the timers were loaded.
  if (_away) {
    StampNow();  // pays the time away since the last stamp
    _away = false;
  }
  if (!_tickSubscribed && _focusSubscribed) {
    Varn::OnUpdateCustomTime.Add(this, &TimeManager::CheckTime);
    _tickSubscribed = true;
  }
}

}  // namespace VARN
