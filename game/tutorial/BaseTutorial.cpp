/*
 * Carries a tutorial from its start to its end, either at once or through the view event queue,
 * and finds the indicators its steps point at. A queued tutorial shows its first step only when
 * its event is performed, and End completes that event and lets go of it.
 */
#include "game/tutorial/BaseTutorial.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "framework/core/helpers/VARNUtilities.h"
#include "game/tutorial/events/QueueViewEvents.h"
#include "game/tutorial/events/TutorialViewEvent.h"
#include "game/tutorial/events/ViewEventsPriority.h"
#include "game/tutorial/ui/TutorialIndicator.h"

namespace FENK {

BaseTutorial::~BaseTutorial() = default;

void BaseTutorial::Begin(OnFirstStep onFirstStep) { PrepareFirstStep(std::move(onFirstStep)); }

void BaseTutorial::PrepareFirstStep(OnFirstStep onFirstStep) {
  // Set before the queue gives the tutorial its turn, so one that is still waiting already counts
  // as the started one for the model.
  State = Tutorial::UI::TutorialState::Started;
  if (WithoutQueue) {
    if (onFirstStep) onFirstStep(this);
    return;
  }
  // The callback holds a plain `this`, so the tutorial has to outlive any performance of the
  // event.
  _viewEvent = std::make_shared<Tutorial::TutorialViewEvent>(
      "Tutorial " + Id, Tutorial::ViewEventsPriority::Tutorial,
      [this, onFirstStep = std::move(onFirstStep)] {
        if (onFirstStep) onFirstStep(this);
      });
  if (auto* queue = Tutorial::QueueViewEvents::Instance()) {
    queue->AddEvent(_viewEvent);
  } else {
    // Without the hub's queue nothing would ever perform the event.
    engine::Log::Warning("Tutorial " + Id + " has no view event queue to wait in");
  }
}

void BaseTutorial::End() {
  if (!WithoutQueue && _viewEvent != nullptr) _viewEvent->Complete();
  _viewEvent = nullptr;
}

Tutorial::UI::TutorialIndicator* BaseTutorial::GetIndicator(const std::string& id) {
  std::vector<Tutorial::UI::TutorialIndicator*> all = GetIndicators(id);
  return all.empty() ? nullptr : all.front();
}

std::vector<Tutorial::UI::TutorialIndicator*> BaseTutorial::GetIndicators(const std::string& id) {
  std::vector<Tutorial::UI::TutorialIndicator*> found;
  engine::Engine* engine = engine::Engine::Current();
  if (engine == nullptr) return found;
  std::vector<Tutorial::UI::TutorialIndicator*> all =
      engine->ActiveScene().FindComponents<Tutorial::UI::TutorialIndicator>();
  // A scene with no indicators at all gives an empty list silently; the warning is for a scene
  // that has some, but none with this id.
  if (all.empty()) return found;
  for (auto* indicator : all)
    if (indicator->Id == id) found.push_back(indicator);
  if (found.empty()) engine::Log::Warning("Indicators " + id + " does not exists on scene");
  return found;
}

float BaseTutorial::GetShiftAfterAdaptation(bool down) {
  glm::vec2 screen = VARN::VARNUtilities::GetGameSize();
  if (screen.x <= 0) return 0;
  // 0.444 is about 20/9 - 16/9. On 1080x2400 this is (1.778 - 2.222) / 0.444, about -1; a 4:3
  // portrait screen gives about +1.
  float shift = (16.0f / 9.0f - screen.y / screen.x) / 0.444f;
  return down ? -shift : shift;
}

}  // namespace FENK
