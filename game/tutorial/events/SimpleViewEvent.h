#pragma once
#include <functional>
#include <string>

#include "game/tutorial/events/ViewEvent.h"

namespace FENK::Tutorial {

// A view event whose performer is handed the event's own finish: it ends the event by calling
// that callback, once it is done with the screen.
class SimpleViewEvent : public ViewEvent {
 public:
  using PerformAction = std::function<void(std::function<void()> finish)>;

  SimpleViewEvent(std::string name, int32_t priority, PerformAction performAction);
  void Perform() override;

 private:
  PerformAction _performAction;
};

}  // namespace FENK::Tutorial
