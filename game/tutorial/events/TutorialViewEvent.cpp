/*
 * Runs the stored action without finishing the event, so the queue stays on it until the tutorial
 * calls Complete.
 */
#include "game/tutorial/events/TutorialViewEvent.h"

namespace FENK::Tutorial {

TutorialViewEvent::TutorialViewEvent(std::string name, int32_t priority,
                                     std::function<void()> performAction)
    : _performAction(std::move(performAction)) {
  Name = std::move(name);
  Priority = priority;
}

void TutorialViewEvent::Perform() {
  if (_performAction) _performAction();
}

}  // namespace FENK::Tutorial
