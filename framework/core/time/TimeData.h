#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace VARN {

enum class TimeType : int32_t { Global = 0, Game = 1 };

enum class TimeDataState : int32_t { Active = 0, Completed = 1, ReadyToRemove = 2, Paused = 3 };

// One timer: an event counting down or a watch counting up.
struct TimeData {
  std::string ID;
  double Time = 0;  // seconds: an event's remaining time or a watch's elapsed time
  bool IsPaused = false;
  VARN::TimeType TimeType = VARN::TimeType::Global;
  bool IsSave = false;
  TimeDataState State = TimeDataState::Active;

  template <class V>
  void Fields(V& v) {
    v("ID", ID);
    v("Time", Time);
    v("IsPaused", IsPaused);
    v("TimeType", TimeType);
    v("IsSave", IsSave);
    v("State", State);
  }
};

// The persisted record under "time".
struct TimeState {
  int64_t SaveTimestamp = 0;  // local wall clock of the last focus loss, 100-ns ticks
  std::vector<TimeData> Events;
  std::vector<TimeData> Watches;

  template <class V>
  void Fields(V& v) {
    v("SaveTimestamp", SaveTimestamp);
    v("Events", Events);
    v("Watches", Watches);
  }
};

}  // namespace VARN
