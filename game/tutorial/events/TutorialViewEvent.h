#pragma once
#include <functional>
#include <string>

#include "game/tutorial/events/ViewEvent.h"

namespace FENK::Tutorial {

// A tutorial's place in the queue: performing it shows the tutorial's first step; the
// tutorial ends it with Complete() once its last step is done.
class TutorialViewEvent : public ViewEvent {
 public:
  TutorialViewEvent(std::string name, int32_t priority, std::function<void()> performAction);
  void Perform() override;
  void Complete() { Finish(); }

 private:
  std::function<void()> _performAction;
};

}  // namespace FENK::Tutorial
