#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/time/FrameTime.h"

namespace engine {

class Component;

struct RoutineHandle {
  uint64_t id = 0;
  bool IsValid() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

// Timed waits and repeating loops owned by a component. A routine ends unfinished when its
// owner is destroyed or stopped through its handle; it never outlives its owner.
class Routines {
 public:
  // Calls `onComplete` on the first frame at which `seconds` have passed.
  RoutineHandle Wait(Component* owner, double seconds, std::function<void()> onComplete,
                     bool unscaled = false);
  // Calls `tick` now (when `tickNow`), then every `period` seconds.
  RoutineHandle Loop(Component* owner, double period, std::function<void()> tick,
                     bool tickNow = true, bool unscaled = false);
  void Stop(RoutineHandle handle);
  void StopAll(const Component* owner);
  bool IsRunning(RoutineHandle handle) const;
  size_t Count() const;

  // Called by the engine once per frame, after the frame update.
  void Advance(const FrameTime& time);
  void SetNow(double gameTime, double unscaledTime) {
    _now = gameTime;
    _unscaledNow = unscaledTime;
  }

 private:
  struct Entry {
    uint64_t id;
    Ref<Component> owner;
    const Component* ownerKey;
    double due;
    double period;  // <= 0 for a single wait
    bool unscaled;
    bool stopped;
    std::function<void()> action;
  };
  RoutineHandle Add(Component* owner, double delay, double period, bool unscaled,
                    std::function<void()> action);
  std::vector<Entry> _entries;
  uint64_t _nextId = 1;
  double _now = 0;
  double _unscaledNow = 0;
};

}  // namespace engine
