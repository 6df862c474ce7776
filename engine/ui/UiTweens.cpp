/*
 * Builds tweens that animate one property of a UI component from its current value to a given one.
 * Each method pairs a getter and a setter that capture the component's raw pointer, then ties the
 * tween to that component with SetTarget. The lambdas own nothing, so the target is what links the
 * tween to the component's lifetime.
 */
#include "engine/ui/UiTweens.h"

#include "engine/anim/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace engine {

// Each setter uses the raw pointer only behind the tween's target check, which runs first.
Tween UiTweens::Fade(CanvasGroup* group, float alpha, float duration) {
  // A null component gives a default Tween with no getter, setter or target, so neither lambda can
  // ever hold a null pointer.
  if (group == nullptr) return Tween();
  return Tweens::To([group] { return group->alpha; }, [group](const float& a) { group->alpha = a; },
                    alpha, duration)
      .SetTarget(group);
}

Tween UiTweens::ColorTo(Graphic* graphic, Color color, float duration) {
  if (graphic == nullptr) return Tween();
  return Tweens::To([graphic] { return graphic->color; },
                    [graphic](const Color& c) { graphic->color = c; }, color, duration)
      .SetTarget(graphic);
}

Tween UiTweens::Fill(Image* image, float amount, float duration) {
  if (image == nullptr) return Tween();
  return Tweens::To([image] { return image->fillAmount; },
                    [image](const float& a) { image->fillAmount = a; }, amount, duration)
      .SetTarget(image);
}

Tween UiTweens::Value(Slider* slider, float value, float duration) {
  if (slider == nullptr) return Tween();
  // Reads take the field directly; only writes go through SetValue.
  return Tweens::To([slider] { return slider->value; },
                    [slider](const float& v) { slider->SetValue(v); }, value, duration)
      .SetTarget(slider);
}

Tween UiTweens::AnchoredPosition(RectTransform* rect, glm::vec2 position, float duration) {
  if (rect == nullptr) return Tween();
  return Tweens::To([rect] { return rect->anchoredPosition; },
                    [rect](const glm::vec2& p) { rect->anchoredPosition = p; }, position, duration)
      .SetTarget(rect);
}

}  // namespace engine
