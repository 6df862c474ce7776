#include "engine/routines/Routines.h"

#include <algorithm>

#include "engine/core/Component.h"

namespace engine {
namespace {
// Frame steps are floats; sixty steps of 1/60 s may fall a hair short of one second.
constexpr double DUE_TOLERANCE = 1e-6;
}  // namespace

RoutineHandle Routines::Add(Component* owner, double delay, double period, bool unscaled,
                            std::function<void()> action) {
  Entry e{_nextId++, Ref<Component>(owner), owner, (unscaled ? _unscaledNow : _now) + delay,
          period, unscaled, false, std::move(action)};
  _entries.push_back(std::move(e));
  return RoutineHandle{_entries.back().id};
}

RoutineHandle Routines::Wait(Component* owner, double seconds, std::function<void()> onComplete,
                             bool unscaled) {
  return Add(owner, seconds, 0, unscaled, std::move(onComplete));
}

RoutineHandle Routines::Loop(Component* owner, double period, std::function<void()> tick,
                             bool tickNow, bool unscaled) {
  if (tickNow && tick) tick();
  // A zero period would fire every frame forever; treat it as one frame.
  return Add(owner, period, period > 0 ? period : 1e-9, unscaled, std::move(tick));
}

void Routines::Stop(RoutineHandle handle) {
  for (auto& e : _entries)
    if (e.id == handle.id) e.stopped = true;
}

void Routines::StopAll(const Component* owner) {
  for (auto& e : _entries)
    if (e.ownerKey == owner) e.stopped = true;
}

bool Routines::IsRunning(RoutineHandle handle) const {
  for (auto& e : _entries)
    if (e.id == handle.id) return !e.stopped && e.owner.Get() != nullptr;
  return false;
}

size_t Routines::Count() const {
  return std::count_if(_entries.begin(), _entries.end(),
                       [](const Entry& e) { return !e.stopped && e.owner.Get() != nullptr; });
}

void Routines::Advance(const FrameTime& time) {
  _now = time.time;
  _unscaledNow = time.unscaledTime;
  // Index loop: an action may start new routines, which wait for the next frame.
  size_t count = _entries.size();
  for (size_t i = 0; i < count; ++i) {
    Entry& e = _entries[i];
    if (e.stopped) continue;
    if (e.owner.Get() == nullptr) {
      e.stopped = true;
      continue;
    }
    double now = e.unscaled ? _unscaledNow : _now;
    if (now + DUE_TOLERANCE < e.due) continue;
    std::function<void()> action = e.action;
    if (e.period > 0) {
      e.due += e.period;
    } else {
      e.stopped = true;
    }
    if (action) action();
  }
  std::erase_if(_entries, [](const Entry& e) { return e.stopped; });
}

}  // namespace engine
