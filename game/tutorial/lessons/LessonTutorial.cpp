/*
 * Turns the lesson at StepIndex into the StepData the view draws, and moves the tutorial on when
 * the player taps. PrepareFirstStep settles where to begin, ShowStep hands over the step, after a
 * camera move if its target is badly placed, and the callbacks stored by Build lead back to
 * Continue, Skip or TargetLost. Continue does not touch StepIndex: it raises a trigger that names
 * the next step. Update handles steps whose window closes too early. The callbacks that use the
 * tutorial hold a weak pointer to _alive and do nothing once it has expired.
 */
#include "game/tutorial/lessons/LessonTutorial.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/log/Log.h"
#include "framework/core/helpers/VARNUtilities.h"
#include "framework/core/triggers/Triggers.h"
#include "game/Game.h"
#include "game/hub/camera/CameraController.h"
#include "game/tutorial/ITutorial.h"
#include "game/tutorial/lessons/EconomyView.h"
#include "game/tutorial/ui/TutorialView.h"

namespace FENK::Tutorial {
namespace {

// Canvas units per screen pixel of the tutorial's overlay (1 when there is none yet).
float CanvasUnitsPerPixel() {
  engine::Engine* engine = engine::Engine::Current();
  UI::TutorialView* view =
      engine ? engine->ActiveScene().FindComponent<UI::TutorialView>(true) : nullptr;
  engine::RectTransform* rect = view ? view->ownRect.Get() : nullptr;
  if (rect == nullptr) return 1;
  engine::Rect screen = rect->ScreenRect();
  // Width alone gives the factor: a canvas 1080 units wide drawn on 540 pixels yields 2. A rect
  // with no width yet counts as 1, which avoids dividing by zero.
  return screen.w > 0 ? rect->Size().x / screen.w : 1.0f;
}

constexpr float FLASH_MARGIN = 36;  // canvas units around the target
// Update calls in a row without the window before the step is given up; the twentieth acts.
constexpr int WINDOW_GRACE_FRAMES = 20;
constexpr float CAMERA_MOVE = 0.6f;  // seconds

// Clear of the heads-up display's top and bottom panels and the screen's sides.
bool InTheOpen(const std::optional<UI::TargetSpot>& spot) {
  // A target with no place on screen counts as not in the open, so ShowStep tries to bring it into
  // view.
  if (!spot) return false;
  const glm::vec2 screen = VARN::VARNUtilities::GetGameSize();
  // Only the centre is tested. On a 1000 by 2000 screen it must lie between 100 and 900 across and
  // between 320 and 1560 down.
  return spot->Center.x > screen.x * 0.1f && spot->Center.x < screen.x * 0.9f &&
         spot->Center.y > screen.y * 0.16f && spot->Center.y < screen.y * 0.78f;
}

}  // namespace

// The _alive member is destroyed after this body, which expires the weak pointers that the step
// callbacks test before they use the tutorial.
LessonTutorial::~LessonTutorial() { *_alive = false; }

LessonTutorial::Lesson LessonTutorial::Point(std::string text, HubTarget target,
                                             UI::FlashLightType shape, UI::ArrowType arrow) {
  Lesson lesson;
  lesson.text = std::move(text);
  lesson.target = std::move(target);
  lesson.press = Press::Target;
  lesson.shape = shape;
  lesson.arrow = arrow;
  return lesson;
}

LessonTutorial::Lesson LessonTutorial::Watch(std::string text, HubTarget target,
                                             UI::ArrowType arrow) {
  Lesson lesson;
  lesson.text = std::move(text);
  lesson.target = std::move(target);
  lesson.press = Press::None;
  lesson.arrow = arrow;
  lesson.nonBlocked = true;
  return lesson;
}

LessonTutorial::Lesson LessonTutorial::Explain(std::string text, HubTarget target,
                                               UI::FlashLightType shape) {
  Lesson lesson;
  lesson.text = std::move(text);
  lesson.target = std::move(target);
  lesson.press = Press::Continue;
  lesson.shape = shape;
  // Build replaces this arrow for a Continue lesson, choosing by the half of the screen the target
  // is in.
  lesson.arrow = UI::ArrowType::ArrowBottom;
  return lesson;
}

LessonTutorial::Lesson LessonTutorial::Done() {
  Lesson lesson;
  lesson.press = Press::None;
  lesson.done = true;
  return lesson;
}

LessonTutorial::Lesson LessonTutorial::Wait() {
  Lesson lesson;
  lesson.press = Press::None;
  lesson.quiet = true;
  return lesson;
}

void LessonTutorial::PrepareFirstStep(OnFirstStep onFirstStep) {
  int32_t step = ResumeStep();
  // A lesson about a window this scene cannot open could only point at nothing.
  for (const Lesson& lesson : _lessons) {
    // Every lesson is checked, including those before the step to resume at.
    if (lesson.target.kind != HubTarget::Kind::WindowElement ||
        EconomyView::CanOpen(lesson.target.id))
      continue;
    engine::Log::Warning("Tutorial " + Id + " needs the window " + lesson.target.id +
                         ", which this scene does not have; it ends unseen");
    step = -1;
    break;
  }
  int32_t last = static_cast<int32_t>(_lessons.size()) - 1;
  _nothingLeft = step < 0 || last < 0;
  // With nothing left, StepIndex is parked on the last lesson so that Continue completes the
  // tutorial instead of asking for another step. With three lessons, a resume step of -1 or of 5
  // gives 2; with no lessons it is 0, which Continue also takes as the end.
  StepIndex = _nothingLeft ? std::max(0, last) : std::min(step, last);
  BaseTutorial::PrepareFirstStep(std::move(onFirstStep));
}

void LessonTutorial::ShowAgain(int32_t step) {
  if (Game::Tutorial == nullptr || step < 0 || step >= static_cast<int32_t>(_lessons.size()))
    return;
  // Set before the events, so their listeners already see the new step.
  StepIndex = step;
  Game::Tutorial->OnHide.Invoke();
  Game::Tutorial->OnShow.Invoke(this);
}

void LessonTutorial::ShowStep(OnShowStep onShow) {
  if (!onShow) return;
  // Update stays idle until this is set, so a tutorial still waiting for its turn is not sent back
  // because its window is closed.
  _shownOnce = true;
  _windowGoneFrames = 0;
  const bool done = StepIndex >= 0 && StepIndex < static_cast<int32_t>(_lessons.size()) &&
                    _lessons[static_cast<size_t>(StepIndex)].done;
  if (_nothingLeft || done) {
    // Already learnt in play (or in an earlier session), or over: end at once, unseen.
    auto data = std::make_shared<UI::StepData>();
    data->EndImmediately = true;
    std::weak_ptr<bool> alive = _alive;
    // Ending waits for OnShow rather than happening inside ShowStep, so the caller has received
    // its data before the triggers are raised.
    data->OnShow = [this, alive] {
      if (alive.expired()) return;
      _nothingLeft = false;
      Continue();
    };
    onShow(data);
    return;
  }
  if (StepIndex < 0 || StepIndex >= static_cast<int32_t>(_lessons.size())) {
    onShow(nullptr);
    return;
  }
  const Lesson& lesson = _lessons[static_cast<size_t>(StepIndex)];
  if (lesson.quiet) {
    onShow(nullptr);
    return;
  }
  // A building or lot under the panels (or off the screen) is first brought into the open
  // part of the view, so the hand never points at something half hidden.
  const uint64_t request = ++_showRequest;
  std::optional<glm::vec3> ground = lesson.target.WorldPoint();
  auto* camera = MyGame::Hub::CameraController::Instance;
  if (ground && camera != nullptr && !InTheOpen(lesson.target.Spot()) &&
      EconomyView::ShownWindow().empty()) {
    std::weak_ptr<bool> alive = _alive;
    // Build runs only when the move has ended, so the spot is measured where the target came to
    // rest. The step is compared as well, because the tutorial may have moved on during the move.
    camera->AnimateMove(
        *ground,
        [this, alive, request, onShow, step = StepIndex] {
          if (alive.expired() || request != _showRequest || step != StepIndex) return;
          onShow(Build(_lessons[static_cast<size_t>(step)]));
        },
        CAMERA_MOVE);
    return;
  }
  onShow(Build(lesson));
}

std::shared_ptr<const UI::StepData> LessonTutorial::Build(const Lesson& lesson) const {
  auto data = std::make_shared<UI::StepData>();
  const glm::vec2 screen = VARN::VARNUtilities::GetGameSize();
  const float units = CanvasUnitsPerPixel();
  // A copy, because the callbacks below keep it after the lesson reference is gone.
  const HubTarget target = lesson.target;
  std::optional<UI::TargetSpot> spot;
  if (target.kind != HubTarget::Kind::None) {
    spot = target.Spot();
    // Set even when the target has no spot yet, so the view can find it later and ask Rebuild for
    // a proper layout.
    data->Target = [target] { return target.Spot(); };
  }
  data->ReadyToShow = [target] { return target.Unobstructed(); };
  data->NonBlockedScreen = lesson.nonBlocked;

  // Where the panel goes: away from the target, so neither covers the other.
  bool targetLow = spot && spot->Center.y > screen.y * 0.5f;
  const std::string text = TextFor(lesson);
  if (!text.empty()) {
    data->TextPanel.Enabled = true;
    data->TextPanel.Reposition = true;
    data->TextPanel.Description = text;
    // On a screen 2000 pixels high, a target at 1500 puts the panel at 540; a higher target, or
    // none, puts it at 1440.
    data->TextPanel.Position = {screen.x * 0.5f, screen.y * (targetLow ? 0.27f : 0.72f)};
  }

  if (spot) {
    // The spot is in pixels and the flash light's size in canvas units. A spot of 100 by 50 pixels
    // at 2 units per pixel becomes 236 by 136, the margin being shared by both sides; a circle
    // takes the larger, 236 by 236.
    glm::vec2 size = spot->Size * units + glm::vec2(FLASH_MARGIN);
    if (lesson.shape == UI::FlashLightType::Circle) size = glm::vec2(std::max(size.x, size.y));
    data->FlashLight.Enabled = true;
    data->FlashLight.Type = lesson.shape;
    data->FlashLight.Reposition = true;
    // The size is already in canvas units, so the view's scale factor must not be applied again.
    data->FlashLight.IsScaled = false;
    data->FlashLight.Position = spot->Center;
    data->FlashLight.Size = size;
    // An arrow beside something to read comes from the side with room for it.
    UI::ArrowType arrow = lesson.arrow;
    if (lesson.press == Press::Continue)
      arrow = targetLow ? UI::ArrowType::ArrowBottom : UI::ArrowType::ArrowTop;
    data->Arrow.Enabled = true;
    data->Arrow.Type = arrow;
    data->Arrow.Reposition = true;
    if (arrow == UI::ArrowType::ArrowBottom) {
      // Y grows downwards, so this is 8 pixels above the target's top edge: a centre at 1500 and a
      // height of 100 give 1442.
      data->Arrow.Position = {spot->Center.x, spot->Center.y - spot->Size.y * 0.5f - 8};
    } else if (arrow == UI::ArrowType::ArrowTop) {
      data->Arrow.Position = {spot->Center.x, spot->Center.y + spot->Size.y * 0.5f + 8};
    } else if (arrow == UI::ArrowType::HandTap && spot->Center.y > screen.y * 0.75f) {
      // Near the bottom edge the hand comes from above, or it would hang off the screen.
      data->Arrow.Type = UI::ArrowType::HandBottom;
      data->Arrow.Position = spot->Center + spot->Size * glm::vec2(0.12f, -0.18f);
    } else {
      // The fingertip rests on the target, a little below and right of its centre.
      data->Arrow.Position = spot->Center + spot->Size * glm::vec2(0.12f, 0.18f);
    }
  } else {
    // Nothing to light up: the whole screen is dimmed behind the panel.
    data->FlashLight.Enabled = !lesson.nonBlocked;
    data->FlashLight.ScreenSizeEnabled = false;
    data->FlashLight.Size = {0, 0};
  }

  std::weak_ptr<bool> alive = _alive;
  // Build is const but the callbacks act on the tutorial later, through Continue, Skip and
  // TargetLost.
  auto* self = const_cast<LessonTutorial*>(this);
  switch (lesson.press) {
    case Press::Target:
      // Copies every flash light field, as the zone's type adds none. It has to follow the layout
      // above, or the zone would keep its default place and size.
      static_cast<UI::FlashLisghtData&>(data->interactionZone) = data->FlashLight;
      // Without a spot the flash light may still be enabled just to dim the screen, so the zone
      // needs its own switch.
      data->interactionZone.Enabled = spot.has_value();
      data->OnClick = [target] { target.Press(); };
      break;
    case Press::Continue:
      data->TapToContinue.Enabled = true;
      data->TapToContinue.Delay = 0.6f;
      data->interactionZone.Enabled = true;
      data->interactionZone.ScreenSizeEnabled = true;
      data->interactionZone.IsScaled = false;
      data->interactionZone.Type = UI::FlashLightType::Quad;
      data->OnClick = [self, alive] {
        if (!alive.expired()) self->Continue();
      };
      break;
    case Press::None:
      break;
  }
  data->OnTargetLost = [self, alive] {
    if (!alive.expired()) self->TargetLost();
  };
  data->OnSkip = [self, alive] {
    if (!alive.expired()) self->Skip();
  };
  // Keeps a copy of the lesson, not its index, so the same lesson is laid out again even if
  // StepIndex has changed. Spot and text are read afresh.
  data->Rebuild = [self, alive, lesson]() -> std::shared_ptr<const UI::StepData> {
    if (alive.expired()) return nullptr;
    return self->Build(lesson);
  };
  return data;
}

void LessonTutorial::Update() {
  auto back = _backTo.find(StepIndex);
  if (!_shownOnce || back == _backTo.end() || StepIndex >= static_cast<int32_t>(_lessons.size()))
    return;
  const HubTarget& target = _lessons[static_cast<size_t>(StepIndex)].target;
  if (target.kind != HubTarget::Kind::WindowElement || !EconomyView::HasWindows()) return;
  if (EconomyView::ShownWindow() == target.id) {
    _windowGoneFrames = 0;
    return;
  }
  // A few frames' grace: the window may be the one just being opened for this step.
  if (++_windowGoneFrames < WINDOW_GRACE_FRAMES) return;
  _windowGoneFrames = 0;
  if (back->second < 0) {
    // Jumping to the last lesson makes Continue complete the tutorial from whichever step the
    // player left.
    StepIndex = static_cast<int32_t>(_lessons.size()) - 1;
    Continue();
  } else {
    ShowAgain(back->second);
  }
}

// With the id "SecondBuilding" and three lessons, step 0 raises TutorialChangeState with
// "SecondBuilding.1", while step 2 raises TutorialCompleted and then a change of state with an
// empty name.
void LessonTutorial::Continue() {
  const int32_t last = static_cast<int32_t>(_lessons.size()) - 1;
  if (StepIndex >= last) {
    VARN::Triggers::Process(VARN::Trigger::TutorialCompleted, VARN::TriggerGroup::View, Id);
    // What waited for this one may begin now.
    VARN::Triggers::Process(VARN::Trigger::TutorialChangeState, VARN::TriggerGroup::View, "");
    return;
  }
  VARN::Triggers::Process(VARN::Trigger::TutorialChangeState, VARN::TriggerGroup::View,
                          ContinueName(StepIndex + 1));
}

void LessonTutorial::Skip() {
  if (Game::Tutorial == nullptr) return;
  Game::Tutorial->Skip(Id);
  VARN::Triggers::Process(VARN::Trigger::TutorialChangeState, VARN::TriggerGroup::View, "");
}

// Gathers all mismatches between the record and the lessons instead of stopping at the first; an
// empty result means none were found.
std::vector<std::string> LessonTutorial::CheckRecord(
    const TutorialsDb::TutorialData& record) const {
  std::vector<std::string> problems;
  if (record.Steps.size() != _lessons.size())
    problems.push_back("has " + std::to_string(record.Steps.size()) + " steps, its class teaches " +
                       std::to_string(_lessons.size()));
  for (size_t i = 0; i < _lessons.size(); ++i) {
    const Lesson& lesson = _lessons[i];
    const std::string step = "step " + std::to_string(i);
    if (lesson.quiet || lesson.done) continue;
    if (lesson.press == Press::Target && lesson.target.kind == HubTarget::Kind::None)
      problems.push_back(step + ": has no target to tap");
    if (lesson.text.empty() && lesson.target.kind == HubTarget::Kind::None)
      problems.push_back(step + ": shows neither a text nor a target");
    // Both sizes are checked because the record may be shorter than the lessons. Continue raises
    // exactly the name expected here, so a different trigger or name in the record would leave the
    // tap without effect.
    if (lesson.press == Press::Continue && i + 1 < _lessons.size() && i + 1 < record.Steps.size()) {
      const auto& next = record.Steps[i + 1];
      std::string expected = Id + "." + std::to_string(i + 1);
      if (next.TriggerType != VARN::Trigger::TutorialChangeState || next.Name != expected)
        problems.push_back("step " + std::to_string(i + 1) +
                           ": follows a tap to continue, so it must begin on "
                           "TutorialChangeState \"" +
                           expected + "\"");
    }
  }
  return problems;
}

}  // namespace FENK::Tutorial
