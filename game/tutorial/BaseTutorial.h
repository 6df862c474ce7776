#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/tutorial/TutorialsDb.h"
#include "game/tutorial/ui/StepData.h"
#include "game/tutorial/ui/TutorialPhase.h"

namespace FENK::Tutorial {
class TutorialViewEvent;
namespace UI {
class TutorialIndicator;
}
}  // namespace FENK::Tutorial

namespace FENK {

// Base of the tutorial objects: one subclass per tutorial record, which knows what each step
// shows. The tutorial model drives it.
class BaseTutorial {
 public:
  using OnShowStep = std::function<void(std::shared_ptr<const Tutorial::UI::StepData>)>;
  using OnFirstStep = std::function<void(BaseTutorial*)>;

  virtual ~BaseTutorial();

  std::string Id;
  int32_t StepIndex = 0;
  // Starts at once instead of waiting for its turn in the view event queue.
  bool WithoutQueue = false;
  Tutorial::UI::TutorialState State = Tutorial::UI::TutorialState::None;

  // Hands `onShow` the step record of the current StepIndex, or null for a step that shows
  // nothing. Nothing in the base.
  virtual void ShowStep(OnShowStep onShow) {}
  virtual void PrepareFirstStep(OnFirstStep onFirstStep);

  // Once a frame while it runs, for a tutorial that watches the game between triggers.
  virtual void Update() {}

  void Begin(OnFirstStep onFirstStep);
  // Lets the view event queue go on.
  void End();

  // What is wrong with the record for this class (its steps and their targets), one line per
  // problem; the content check names the tutorial in front of each.
  virtual std::vector<std::string> CheckRecord(const TutorialsDb::TutorialData& record) const {
    return {};
  }

  // The first indicator with this id in the active scene; null (logged) when there is none.
  static Tutorial::UI::TutorialIndicator* GetIndicator(const std::string& id);
  static std::vector<Tutorial::UI::TutorialIndicator*> GetIndicators(const std::string& id);
  // 0 on a 16:9 portrait screen, about -1 on a 20:9 one; negated for `down`.
  static float GetShiftAfterAdaptation(bool down);

 protected:
  std::shared_ptr<Tutorial::TutorialViewEvent> _viewEvent;
};

}  // namespace FENK
