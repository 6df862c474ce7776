#pragma once
#include <string>

#include "engine/core/Event.h"

namespace FENK {

class BaseTutorial;

// What the hub reads of the tutorials through Game::Tutorial.
class ITutorial {
 public:
  virtual ~ITutorial() = default;
  // Raised when the running tutorial's current step is to be shown, and when it is to go.
  engine::Event<BaseTutorial*> OnShow;
  engine::Event<> OnHide;

  virtual BaseTutorial* GetStartedTutorial() const = 0;
  virtual bool IsTutorialCompleted(const std::string& id) const = 0;
  virtual void PrematurelyCompleted(const std::string& id) = 0;
  virtual void CompleteTutorialFromCheater(const std::string& tutorialId) = 0;
  // The player's skip of the running tutorial; it never comes back.
  virtual void Skip(const std::string& tutorialId) = 0;
};

}  // namespace FENK
