#pragma once
#include "game/tutorial/events/SimpleViewEvent.h"

namespace FENK::Tutorial {

// A window shown through the queue; behaves as SimpleViewEvent and is told apart by its type.
class WindowViewEvent : public SimpleViewEvent {
 public:
  using SimpleViewEvent::SimpleViewEvent;
};

}  // namespace FENK::Tutorial
