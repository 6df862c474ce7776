#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/tutorial/BaseTutorial.h"
#include "game/tutorial/lessons/HubTargets.h"

namespace FENK::Tutorial {

// Base of the game's tutorials: each one lists its lessons, one per step of its record, and
// this turns the current one into what the view draws. A lesson points at a target in the hub
// and either does what a tap on the target does, or waits for the game to move on, or asks the
// player to tap to continue.
class LessonTutorial : public BaseTutorial {
 public:
  enum class Press {
    None,      // nothing to tap: the step waits for the trigger of the next one
    Target,    // a tap on the zone does what a tap on the target does
    Continue,  // a tap anywhere moves on (and completes the tutorial on its last step)
  };

  struct Lesson {
    std::string text;  // strings key of the panel; empty for none
    HubTarget target;
    Press press = Press::Target;
    UI::ArrowType arrow = UI::ArrowType::HandTap;
    UI::FlashLightType shape = UI::FlashLightType::Circle;
    // The rest of the screen stays usable (a step that waits for the game).
    bool nonBlocked = false;
    // Shows nothing: the tutorial waits here, unseen, for its next trigger.
    bool quiet = false;
    // Shows nothing and ends the tutorial (a last step that only notes the game moved on).
    bool done = false;
  };

  // Points at `target`; a tap there does what a tap on the target does.
  static Lesson Point(std::string text, HubTarget target,
                      UI::FlashLightType shape = UI::FlashLightType::Circle,
                      UI::ArrowType arrow = UI::ArrowType::HandTap);
  // Shows `target` while the game carries on around it, until the next step's trigger.
  static Lesson Watch(std::string text, HubTarget target,
                      UI::ArrowType arrow = UI::ArrowType::ArrowBottom);
  // A word to read (about `target` when it is set); a tap anywhere moves on.
  static Lesson Explain(std::string text, HubTarget target = {},
                        UI::FlashLightType shape = UI::FlashLightType::Quad);
  // Nothing on screen: the tutorial waits for its next step's trigger.
  static Lesson Wait();
  // Nothing on screen: the tutorial is over once this step is reached.
  static Lesson Done();

  void PrepareFirstStep(OnFirstStep onFirstStep) override;
  void ShowStep(OnShowStep onShow) override;
  std::vector<std::string> CheckRecord(const TutorialsDb::TutorialData& record) const override;
  void Update() override;

  const std::vector<Lesson>& Lessons() const { return _lessons; }
  // The trigger argument a Continue lesson raises to move to step `next`.
  std::string ContinueName(int32_t next) const { return Id + "." + std::to_string(next); }

  ~LessonTutorial() override;

 protected:
  // The step to begin at, read from the game as it stands (a restart in the middle resumes at
  // a step that still makes sense); -1 when nothing is left to teach, which ends the tutorial
  // without showing anything.
  virtual int32_t ResumeStep() const { return 0; }
  // The target of the current step went away; by default the step waits for it to return.
  virtual void TargetLost() {}
  // Goes back to an earlier step (its target is where the player has to start again), or
  // shows the current one afresh.
  void ShowAgain(int32_t step);
  // The panel's text for a lesson; its own key unless a tutorial words it by the game's state.
  virtual std::string TextFor(const Lesson& lesson) const { return lesson.text; }

  std::vector<Lesson> _lessons;
  // Steps inside a window, and where to go when that window closes before the step is done:
  // an earlier step (which opens it again), or -1 to end the tutorial there.
  std::map<int32_t, int32_t> _backTo;

 private:
  std::shared_ptr<const UI::StepData> Build(const Lesson& lesson) const;
  void Continue();
  void Skip();
  // Callbacks of the view outlive nothing: they check that this tutorial still runs.
  std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
  bool _nothingLeft = false;
  bool _shownOnce = false;    // the queue has let it on screen
  uint64_t _showRequest = 0;  // counts the view's requests; a late camera move checks it
  int _windowGoneFrames = 0;
};

}  // namespace FENK::Tutorial
