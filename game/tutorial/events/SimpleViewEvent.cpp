/*
 * Hands the performer a callback that sets IsFinish; it captures a bare this, so it must not be
 * called after the event is gone.
 */
#include "game/tutorial/events/SimpleViewEvent.h"

namespace FENK::Tutorial {

SimpleViewEvent::SimpleViewEvent(std::string name, int32_t priority, PerformAction performAction)
    : _performAction(std::move(performAction)) {
  Name = std::move(name);
  Priority = priority;
}

void SimpleViewEvent::Perform() {
  if (_performAction) _performAction([this] { Finish(); });
}

}  // namespace FENK::Tutorial
