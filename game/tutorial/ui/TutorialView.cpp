/*
 * Runs tutorial steps through a queue that Update drives. Events from the tutorial model reach
 * Show and Hide, which only queue an action; Update starts at most one queued action per frame,
 * and only while _isReady is set. A show leads to ShowStep, which either parks the step in
 * _pending or goes on through ShowView to ShowInteraction, while a hide goes through StartHide and
 * ClearView. _isReady drops when a show or fade-out begins and returns once the step is
 * interactive or the fade is done. Track follows the step's target every frame and hides and parks
 * the step when it cannot be shown.
 */
#include "game/tutorial/ui/TutorialView.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiTweens.h"
#include "framework/core/helpers/VARNUtilities.h"
#include "game/Game.h"
#include "game/tutorial/BaseTutorial.h"
#include "game/tutorial/ITutorial.h"

namespace FENK::Tutorial::UI {
namespace {

// With a canvas group, the text appears when the fade-in ends at 0.2 and the interaction can start
// at 0.2 + 0.1 = 0.3 at the earliest.
constexpr float FADE_IN = 0.2f;
constexpr float FADE_OUT = 0.3f;
constexpr float TEXT_PAUSE = 0.1f;

// Only a pointer that is active and has a "Hide" state is played, so StartHide can pass all three
// arrows under one shared flag and just the visible one reacts.
void PlayHide(engine::RectTransform* pointer) {
  if (pointer == nullptr) return;
  if (auto* animator = pointer->GetNode()->GetComponentInChildren<engine::Animator>(true))
    if (animator->GetNode()->IsActiveInHierarchy() && animator->HasState("Hide"))
      animator->Play("Hide");
}

}  // namespace

void TutorialView::Awake() {
  glm::vec2 screen = VARN::VARNUtilities::GetGameSize();
  _scaleFactor = 1;
  // Shrinks elements on screens wider than 9:16 and never enlarges them. 1536x2048 has the ratio
  // 0.75, giving 0.5625 / 0.75 = 0.75; 1080x1920 gives 1, and narrower screens are capped at 1.
  if (screen.x > 0 && screen.y > 0) _scaleFactor = std::min(1.0f, 0.5625f / (screen.x / screen.y));
  if (auto* group = canvasGroup.Get()) {
    group->alpha = 0;
    group->interactable = false;
    group->blocksRaycasts = false;
  }
  _isReady = true;
  _isHided = false;
  ClearView();
}

void TutorialView::Start() { Subscribe(); }

void TutorialView::OnDestroy() {
  // The sequence's callbacks capture this, so it must not outlive the view.
  _sequence.Kill();
  Unsubscribe();
}

// Update calls this every frame until a model exists, so the early return also keeps the handlers
// from being added twice.
void TutorialView::Subscribe() {
  // Without a tutorial model there is nothing to listen to; the view stays clear.
  if (_tutorial != nullptr || Game::Tutorial == nullptr) return;
  _tutorial = Game::Tutorial;
  _tutorial->OnShow.Add(this, &TutorialView::Show);
  _tutorial->OnHide.Add(this, &TutorialView::Hide);
}

void TutorialView::Unsubscribe() {
  // A null _tutorial means not subscribed; clearing it at the end makes a repeated call harmless
  // and lets Subscribe bind again.
  if (_tutorial == nullptr) return;
  // The model may have gone first (a scene torn down in any order); only a live one is told.
  if (Game::Tutorial == _tutorial) {
    _tutorial->OnShow.Remove(this, &TutorialView::Show);
    _tutorial->OnHide.Remove(this, &TutorialView::Hide);
  }
  _tutorial = nullptr;
}

glm::vec2 TutorialView::screenSize() const {
  engine::RectTransform* rect = ownRect.Get();
  return rect ? rect->Size() : glm::vec2(0);
}

// Skips the call when the state already matches, because Track repeats the layout every frame.
void TutorialView::SetActive(engine::Node* node, bool active) {
  if (node != nullptr && node->IsActiveSelf() != active) node->SetActive(active);
}

void TutorialView::Block() {
  engine::CanvasGroup* group = canvasGroup.Get();
  if (group == nullptr || group->interactable) return;
  group->interactable = true;
  group->blocksRaycasts = true;
}

void TutorialView::Unblock() {
  engine::CanvasGroup* group = canvasGroup.Get();
  // Each queued request has asked for the block, so it stays up until the queue is empty. An
  // action is popped before it runs and therefore does not count itself here.
  if (group == nullptr || !_actions.empty()) return;
  group->interactable = false;
  group->blocksRaycasts = false;
}

void TutorialView::Show(BaseTutorial* tutorial) {
  // Blocks at the request, not at its turn, so input is already held back while the action waits
  // in the queue.
  Block();
  _actions.push_back([this, tutorial] {
    // The tutorial may have ended between the request and this turn.
    if (_tutorial == nullptr || _tutorial->GetStartedTutorial() != tutorial) return;
    tutorial->ShowStep([this](std::shared_ptr<const StepData> data) { ShowStep(data); });
  });
}

void TutorialView::Hide() {
  Block();
  _actions.push_back([this] { StartHide(); });
}

// A step without a target always passes, and a target that yields no spot fails. Only the centre
// is tested, edges included: on a 1080 wide screen x = 1080 passes and x = 1081 does not, whatever
// the target's size.
bool TutorialView::TargetOnScreen(const StepData& data) const {
  if (!data.Target) return true;
  std::optional<TargetSpot> spot = data.Target();
  if (!spot) return false;
  glm::vec2 screen = VARN::VARNUtilities::GetGameSize();
  return spot->Center.x >= 0 && spot->Center.y >= 0 && spot->Center.x <= screen.x &&
         spot->Center.y <= screen.y;
}

void TutorialView::ShowStep(std::shared_ptr<const StepData> data) {
  if (data == nullptr) {
    _isReady = true;
    Unblock();
    return;
  }
  // A missing ReadyToShow counts as ready. Update repeats this same test on the parked step until
  // it passes.
  if ((data->ReadyToShow && !data->ReadyToShow()) || !TargetOnScreen(*data)) {
    // Held back without blocking: the window being waited for must stay usable.
    _pending = std::move(data);
    _isReady = true;
    Unblock();
    return;
  }
  // Holds back the queue from here until ShowInteraction, so a hide requested during the fade-in
  // runs only once the step is interactive.
  _isReady = false;
  _isHided = false;
  if (data->TimeDeferredShow > 0)
    DoActionAfterDelay(data->TimeDeferredShow, [this, data] { ShowView(data); });
  else
    ShowView(data);
}

void TutorialView::ShowView(std::shared_ptr<const StepData> data) {
  if (data->OnShow) data->OnShow();
  // Such a step exists only for its OnShow call: nothing is drawn, _data stays as it was and the
  // queue may go on.
  if (data->EndImmediately) {
    _isReady = true;
    Unblock();
    return;
  }
  Block();
  _data = data;
  _interactive = false;
  // Reference point for all later shifts: the layout below uses the step's own positions, and
  // Track adds how far the target has moved since this moment.
  _shownAt = data->Target ? data->Target() : std::nullopt;
  LayOut(data->FlashLight, FlashElement(data->FlashLight.Type), {0, 0});
  LayOutArrow(data->Arrow, {0, 0}, true);
  engine::CanvasGroup* group = canvasGroup.Get();
  if (group != nullptr) group->alpha = 0;
  // Ends a fade that may still be running, so that two sequences never drive the same alpha.
  _sequence.Kill();
  _sequence = engine::Tweens::Sequence();
  if (group != nullptr) _sequence.Append(engine::UiTweens::Fade(group, 1, FADE_IN));
  _sequence.AppendCallback([this, data] { LayOutText(data->TextPanel); });
  _sequence.AppendInterval(TEXT_PAUSE);
  _sequence.AppendCallback([this, data] {
    SetActive(blockingOverlay.Get(), !data->NonBlockedScreen);
    if (data->TapToContinue.Enabled) {
      // This delay is not part of _sequence, so killing the sequence does not cancel it. The
      // callback therefore checks for itself that the same step is still up and not hiding.
      DoActionAfterDelay(data->TapToContinue.Delay, [this, data] {
        if (_data != data || _isHided) return;
        SetActive(tapToContinue.Get(), true);
        ShowInteraction();
      });
    } else {
      ShowInteraction();
    }
  });
  _sequence.SetTarget(this);
}

void TutorialView::ShowInteraction() {
  if (_data == nullptr) return;
  std::shared_ptr<const StepData> data = _data;
  glm::vec2 shift{0, 0};
  // The target may have moved during the fade-in, so the zone is placed at its current position
  // and not where the step was first laid out.
  if (_shownAt && data->Target)
    if (auto now = data->Target()) shift = now->Center - _shownAt->Center;
  LayOut(data->interactionZone, nullptr, shift);
  _isReady = true;
  _interactive = true;
  if (engine::Button* zone = ZoneElement(data->interactionZone.Type)) {
    // The buttons are shared by all steps; without this, each shown step would add another
    // listener and one tap would run several.
    zone->onClick.RemoveAllListeners();
    zone->onClick.AddListener(this, &TutorialView::OnZoneClicked);
  }
  if (engine::Button* skip = skipButton.Get()) {
    skip->onClick.RemoveAllListeners();
    SetActive(skip->GetNode(), static_cast<bool>(data->OnSkip));
    if (data->OnSkip) skip->onClick.AddListener(this, &TutorialView::OnSkipClicked);
  }
}

void TutorialView::OnZoneClicked() {
  // Held here: the click may end this step, and the view lets go of it then.
  std::shared_ptr<const StepData> data = _data;
  if (data != nullptr && _interactive && data->OnClick) data->OnClick();
}

void TutorialView::OnSkipClicked() {
  std::shared_ptr<const StepData> data = _data;
  if (data != nullptr && _interactive && data->OnSkip) data->OnSkip();
}

engine::Button* TutorialView::ActiveZone() const {
  if (!_interactive || _data == nullptr) return nullptr;
  engine::Button* zone = ZoneElement(_data->interactionZone.Type);
  if (zone == nullptr || !zone->GetNode()->IsActiveInHierarchy()) return nullptr;
  return zone;
}

// Anything other than Circle falls back to the quad element, and ZoneElement does the same for the
// buttons.
engine::RectTransform* TutorialView::FlashElement(FlashLightType type) const {
  return type == FlashLightType::Circle ? circleFlashLight.Get() : quadFlashLight.Get();
}

engine::Button* TutorialView::ZoneElement(FlashLightType type) const {
  return type == FlashLightType::Circle ? circleInteractionZone.Get() : quadInteractionZone.Get();
}

glm::vec2 TutorialView::CanvasPosition(engine::RectTransform* element, glm::vec2 position,
                                       bool reposition, glm::vec2 shift) const {
  // Without reposition the value is already a canvas position and the shift is ignored, so such an
  // element does not follow the target. Otherwise the shift is added before the conversion and
  // must be in the same units as position.
  if (!reposition) return position;
  return VARN::VARNUtilities::GetCanvasPoint(element->GetNode(), position + shift);
}

void TutorialView::LayOut(const FlashLisghtData& data, engine::RectTransform* flash,
                          glm::vec2 shift) {
  // A flash light is laid out on its element and drives the veil; a zone (flash == null)
  // on its button.
  engine::RectTransform* element = flash;
  if (flash != nullptr) {
    SetActive(darkeningOverlay.Get(), data.Enabled);
    // Switches the chosen shape on and the other off in one pass; a disabled flash light switches
    // off both.
    for (engine::RectTransform* f : {quadFlashLight.Get(), circleFlashLight.Get()})
      if (f != nullptr) SetActive(f->GetNode(), data.Enabled && f == flash);
  } else {
    engine::Button* zone = ZoneElement(data.Type);
    for (engine::Button* z : {quadInteractionZone.Get(), circleInteractionZone.Get()})
      if (z != nullptr) SetActive(z->GetNode(), data.Enabled && z == zone);
    element = zone ? zone->GetNode()->GetComponent<engine::RectTransform>() : nullptr;
  }
  if (!data.Enabled || element == nullptr) return;
  glm::vec2 size = data.ScreenSizeEnabled ? screenSize() : data.Size;
  // Applies to a full-screen size as well. With a factor of 0.75, a size of 200x100 becomes
  // 150x75.
  if (data.IsScaled) size *= _scaleFactor;
  element->sizeDelta = size;
  element->anchoredPosition = CanvasPosition(element, data.Position, data.Reposition, shift);
  if (auto* image = element->GetNode()->GetComponent<engine::Image>())
    image->type = static_cast<engine::Image::Type>(data.ImageType);
}

// More than a lookup: it also sets the flag that tells StartHide which pointers to play out. The
// flag is set even for a disabled arrow, which PlayHide then skips as inactive.
engine::RectTransform* TutorialView::PointerElement(ArrowType type) {
  switch (type) {
    case ArrowType::ArrowBottom:
      arrowEnabled = true;
      return arrowBottom.Get();
    case ArrowType::ArrowTop:
      arrowEnabled = true;
      return arrowTop.Get();
    case ArrowType::ArrowRight:
      arrowEnabled = true;
      return arrowRight.Get();
    case ArrowType::HandTap:
      handTapEnabled = true;
      return handTap.Get();
    case ArrowType::HandBottom:
      handBottomEnabled = true;
      return handBottom.Get();
    case ArrowType::HandSwipeShort:
    case ArrowType::HandSwipeLong:
    case ArrowType::HandSwipeDiagonal:
    case ArrowType::HandSwipeBottom:
    case ArrowType::HandSwipeTop:
      handSwipeEnabled = true;
      return handSwipe.Get();
  }
  return handTap.Get();
}

void TutorialView::LayOutArrow(const ArrowData& data, glm::vec2 shift, bool restart) {
  engine::RectTransform* element = PointerElement(data.Type);
  if (element == nullptr) return;
  SetActive(element->GetNode(), data.Enabled);
  if (!data.Enabled) return;
  engine::Node* node = element->GetNode();
  // Keeps the sign of y, so a pointer set up upside down stays that way, while x takes its sign
  // from IsMirrored alone. With factor 0.75, mirrored and y at -1, the scale becomes (-0.75,
  // -0.75, 0.75).
  float y = node->localScale.y < 0 ? -_scaleFactor : _scaleFactor;
  node->localScale = {data.IsMirrored ? -_scaleFactor : _scaleFactor, y, _scaleFactor};
  element->anchoredPosition = CanvasPosition(element, data.Position, data.Reposition, shift);
  // Track passes false here; restarting on every frame would keep the animation at its beginning.
  if (!restart) return;
  if (auto* animator = node->GetComponentInChildren<engine::Animator>(true)) {
    if (animator->HasParameter("Direction"))
      animator->SetInteger("Direction", static_cast<int>(data.Type));
    // Each show starts the pointer's own motion afresh, after a hide left it faded.
    if (animator->HasState("Point")) animator->Play("Point");
  }
}

void TutorialView::LayOutText(const TextData& data) {
  engine::RectTransform* panel = textPanel.Get();
  if (panel == nullptr) return;
  SetActive(panel->GetNode(), data.Enabled);
  if (!data.Enabled) return;
  // The panel gets no shift and Track leaves it alone, so the text stays put while the pointer and
  // flash light follow the target.
  panel->anchoredPosition = CanvasPosition(panel, data.Position, data.Reposition, {0, 0});
  if (auto* text = description.Get()) text->Fill(data.Description);
  // Hidden until ShowInteraction, which shows it again only for a step with OnSkip.
  if (engine::Button* skip = skipButton.Get()) SetActive(skip->GetNode(), false);
}

void TutorialView::StartHide() {
  // A hide also cancels a parked step. Track wants to keep its step, so it has to set _pending
  // after calling this.
  _pending = nullptr;
  if (_isHided) {
    // Nothing to fade; the block the request put up must not outlive it.
    Unblock();
    _isReady = true;
    return;
  }
  _isReady = false;
  _isHided = true;
  _interactive = false;
  // Track can start a hide in the middle of a fade-in, and the remaining callbacks would bring the
  // text and interaction back.
  _sequence.Kill();
  if (arrowEnabled)
    for (engine::RectTransform* arrow : {arrowBottom.Get(), arrowTop.Get(), arrowRight.Get()})
      PlayHide(arrow);
  if (handTapEnabled) PlayHide(handTap.Get());
  if (handBottomEnabled) PlayHide(handBottom.Get());
  if (handSwipeEnabled) PlayHide(handSwipe.Get());
  SetActive(tapToContinue.Get(), false);
  arrowEnabled = handTapEnabled = handBottomEnabled = handSwipeEnabled = false;
  // Raised for the fade-out even if the step left the screen unblocked.
  SetActive(blockingOverlay.Get(), true);
  for (engine::Button* zone : {quadInteractionZone.Get(), circleInteractionZone.Get()}) {
    if (zone == nullptr) continue;
    zone->onClick.RemoveAllListeners();
    SetActive(zone->GetNode(), false);
  }
  if (engine::Button* skip = skipButton.Get()) skip->onClick.RemoveAllListeners();
  // _data and the visuals last until the fade ends; meanwhile _isHided keeps Track off them.
  // _isHided stays set afterwards, so a second hide takes the short path above.
  auto done = [this] {
    ClearView();
    _data = nullptr;
    _shownAt.reset();
    Unblock();
    _isReady = true;
  };
  engine::CanvasGroup* group = canvasGroup.Get();
  if (group == nullptr) {
    done();
    return;
  }
  _sequence = engine::UiTweens::Fade(group, 0, FADE_OUT);
  _sequence.OnComplete(done).SetTarget(this);
}

void TutorialView::ClearView() {
  for (engine::RectTransform* f : {quadFlashLight.Get(), circleFlashLight.Get()})
    if (f != nullptr) SetActive(f->GetNode(), false);
  SetActive(darkeningOverlay.Get(), false);
  if (auto* panel = textPanel.Get()) SetActive(panel->GetNode(), false);
  for (engine::RectTransform* p : {arrowBottom.Get(), arrowTop.Get(), arrowRight.Get(),
                                   handTap.Get(), handBottom.Get(), handSwipe.Get()})
    if (p != nullptr) SetActive(p->GetNode(), false);
  SetActive(tapToContinue.Get(), false);
  for (engine::Button* zone : {quadInteractionZone.Get(), circleInteractionZone.Get()})
    if (zone != nullptr) SetActive(zone->GetNode(), false);
  if (engine::Button* skip = skipButton.Get()) SetActive(skip->GetNode(), false);
}

void TutorialView::Track() {
  if (_data == nullptr || _isHided) return;
  // Keeps the step alive, since StartHide drops _data at once when there is no canvas group to
  // fade.
  std::shared_ptr<const StepData> data = _data;
  if (data->ReadyToShow && !data->ReadyToShow()) {
    // Something else took the screen (a window opened over the map): step aside until it is
    // gone, then show again where the target is by then.
    StartHide();
    _pending = data;
    return;
  }
  if (!TargetOnScreen(*data)) {
    // Gone (destroyed, its window closed) or moved off screen: never point at where it was.
    // It waits to show again where the target comes back, unless its tutorial moves on.
    StartHide();
    _pending = data;
    if (data->OnTargetLost) data->OnTargetLost();
    return;
  }
  if (!_shownAt || !data->Target) return;
  // Measured from the first layout, not from the last frame, so nothing accumulates: a target
  // shown at x = 300 and now at 340 gives a shift of 40 from the step's original position.
  glm::vec2 shift = data->Target()->Center - _shownAt->Center;
  LayOut(data->FlashLight, FlashElement(data->FlashLight.Type), shift);
  LayOutArrow(data->Arrow, shift, false);
  if (_interactive) LayOut(data->interactionZone, nullptr, shift);
}

void TutorialView::Update(const engine::FrameTime&) {
  if (_tutorial == nullptr) Subscribe();
  // Queued actions go first, so a waiting hide can cancel the parked step before it reappears.
  if (_pending != nullptr && _isReady && _actions.empty()) {
    std::shared_ptr<const StepData> pending = _pending;
    if ((!pending->ReadyToShow || pending->ReadyToShow()) && TargetOnScreen(*pending)) {
      // Cleared before ShowStep, which may park the step again if its checks now fail. If Rebuild
      // returns null, the old record is shown.
      _pending = nullptr;
      if (pending->Rebuild)
        if (auto fresh = pending->Rebuild()) pending = std::move(fresh);
      Block();
      ShowStep(pending);
    }
  }
  if (_isReady && !_actions.empty()) {
    // Taken out of the queue before it runs, because the action may reach Unblock, which looks at
    // what is still queued.
    std::function<void()> action = std::move(_actions.front());
    _actions.pop_front();
    action();
  }
  Track();
}

}  // namespace FENK::Tutorial::UI
