/*
 * Tracks whether a control is pressed or disabled and shows it as a tint or an animation trigger.
 * The pointer handlers only set _pressed; Update derives the state anew each frame and calls
 * ApplyState when it differs from _shown, so a change in a parent group is noticed without any
 * notification. Update also advances the tint fade that ApplyState starts.
 */
#include "engine/ui/Selectable.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (Node* n = GetNode(); n != nullptr; n = n->Parent()) {
    for (auto* group : n->GetComponents<CanvasGroup>()) {
      if (!group->IsEnabled()) continue;
      if (!group->interactable) return false;
      // Ends the walk, so groups further up can no longer disable the control.
      if (group->ignoreParentGroups) return true;
    }
  }
  return true;
}

Selectable::State Selectable::CurrentState() const {
  // Disabled wins over a held press. _pressed is kept, so enabling the control again before
  // release shows it pressed.
  if (!IsInteractable()) return State::Disabled;
  return _pressed ? State::Pressed : State::Normal;
}

Graphic* Selectable::Target() const {
  if (Graphic* g = targetGraphic.Get()) return g;
  return GetNode() ? GetNode()->GetComponent<Graphic>() : nullptr;
}

void Selectable::OnPointerDown(PointerEventData&) {
  if (IsInteractable()) _pressed = true;
}

void Selectable::OnPointerUp(PointerEventData&) { _pressed = false; }

void Selectable::OnEnable() { ApplyState(CurrentState(), true); }

void Selectable::OnDisable() {
  _pressed = false;
  // Makes the next state apply at once instead of fading from the white set here.
  _applied = false;
  if (Graphic* g = Target()) g->SetTint(Color::White());
}

void Selectable::ApplyState(State state, bool instant) {
  _shown = state;
  _applied = true;
  switch (transition) {
    case Transition::None:
      return;
    case Transition::ColorTint: {
      Graphic* g = Target();
      if (g == nullptr) return;
      Color target = state == State::Pressed    ? colors.pressedColor
                     : state == State::Disabled ? colors.disabledColor
                                                : colors.normalColor;
      // The multiplier brightens the colour but leaves alpha alone: at 2, a channel of 0.4 becomes
      // 0.8 and one of 0.7 stops at 1.
      target = {std::min(target.r * colors.colorMultiplier, 1.0f),
                std::min(target.g * colors.colorMultiplier, 1.0f),
                std::min(target.b * colors.colorMultiplier, 1.0f), target.a};
      // Starting from the tint now showing avoids a jump when the state changes in mid-fade. With
      // a zero _fadeTime the tint is set here, and Update skips the fade and its division.
      _tintFrom = g->Tint();
      _tintTo = target;
      _fade = 0;
      _fadeTime = instant ? 0.0f : colors.fadeDuration;
      if (_fadeTime <= 0) g->SetTint(target);
      return;
    }
    case Transition::Animation: {
      auto* animator = GetNode()->GetComponent<Animator>();
      if (animator == nullptr) return;
      const std::string& trigger = state == State::Pressed    ? animationTriggers.pressedTrigger
                                   : state == State::Disabled ? animationTriggers.disabledTrigger
                                                              : animationTriggers.normalTrigger;
      // A controller may leave out the states it does not show.
      for (const std::string* name :
           {&animationTriggers.normalTrigger, &animationTriggers.pressedTrigger,
            &animationTriggers.disabledTrigger})
        if (animator->HasParameter(*name)) animator->ResetTrigger(*name);
      // All three were reset first, so a trigger still pending from an earlier state cannot fire
      // after this one.
      if (animator->HasParameter(trigger)) animator->SetTrigger(trigger);
      return;
    }
  }
}

void Selectable::Update(const FrameTime& time) {
  State state = CurrentState();
  if (!_applied || state != _shown) ApplyState(state, !_applied);
  if (transition == Transition::ColorTint && _fade < _fadeTime) {
    _fade += time.unscaledDeltaTime;
    // The clamp makes the last step land exactly on _tintTo, even when a long frame overshoots the
    // fade time.
    float t = std::clamp(_fade / _fadeTime, 0.0f, 1.0f);
    if (Graphic* g = Target()) g->SetTint(Color::Lerp(_tintFrom, _tintTo, t));
  }
}

}  // namespace engine
