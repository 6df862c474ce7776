#pragma once
#include <cstdint>
#include <string>

namespace FENK::Tutorial {

// Something that takes over the screen for a while. The queue runs one at a time, the
// smallest `Priority` first, and polls `IsFinish` to know when the next may start.
class ViewEvent {
 public:
  virtual ~ViewEvent() = default;

  int32_t Priority = 0;
  // Seconds of game time between being taken from the queue and being performed.
  float Delay = 0;
  bool IsFinish = false;
  std::string Name;

  virtual void Perform() = 0;
  // Called when the queue is cleared while the event runs; the event must stop touching the
  // screen. Does nothing by default.
  virtual void ForceEnd() {}

 protected:
  void Finish() { IsFinish = true; }
};

}  // namespace FENK::Tutorial
