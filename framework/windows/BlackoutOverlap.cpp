/*
 * Fades the dimming layer in and out through its canvas group, tints its image and passes clicks
 * on. Fading and tinting each keep their own tween, so a colour change can run during a fade
 * without cutting it short. Every new request kills the tween it replaces.
 */
#include "framework/windows/BlackoutOverlap.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Node.h"
#include "engine/ui/UiTweens.h"
#include "framework/windows/components/Blur.h"

namespace VARN {

void BlackoutOverlap::Awake() {
  if (auto* group = canvasGroup.Get()) group->alpha = 0;
}

void BlackoutOverlap::OnDestroy() {
  _alphaTween.Kill();
  _colorTween.Kill();
}

void BlackoutOverlap::Show(float fadeDuration) {
  // A fade-out still running would otherwise switch the node off at its end, hiding the layer just
  // shown.
  _alphaTween.Kill();
  GetNode()->SetActive(true);
  if (auto* group = canvasGroup.Get())
    _alphaTween =
        engine::UiTweens::Fade(group, 1, fadeDuration).SetTimeMode(engine::TimeMode::Unscaled);
}

void BlackoutOverlap::Hide(float fadeDuration) {
  _alphaTween.Kill();
  engine::CanvasGroup* group = canvasGroup.Get();
  if (group == nullptr) {
    GetNode()->SetActive(false);
    return;
  }
  // The callback holds a reference to the node and checks it, so it does nothing once the node is
  // gone.
  engine::Ref<engine::Node> node = GetNode();
  _alphaTween = engine::UiTweens::Fade(group, 0, fadeDuration)
                    .SetTimeMode(engine::TimeMode::Unscaled)
                    .OnComplete([node] {
                      if (auto* n = node.Get()) n->SetActive(false);
                    });
}

void BlackoutOverlap::UpdateState(engine::Color color, bool blurEnabled, float fadeDuration) {
  if (auto* b = blur.Get()) b->UpdateState(blurEnabled);
  _colorTween.Kill();
  if (auto* image = blackoutImage.Get())
    _colorTween = engine::UiTweens::ColorTo(image, color, fadeDuration);
}

void BlackoutOverlap::OnPointerClick(engine::PointerEventData&) { OnClicked.Invoke(); }

}  // namespace VARN
