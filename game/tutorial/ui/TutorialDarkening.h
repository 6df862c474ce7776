#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace FENK::Tutorial::UI {

// The dark veil of a tutorial step with the flash light cut out of it: the screen is dimmed
// in `color` everywhere except over whichever of the two flash-light elements is active (a
// rounded rectangle for the quad one, a circle for the round one), and a light rim traces the
// cut-out so the eye finds it.
class TutorialDarkening : public engine::Graphic {
 public:
  std::string TypeName() const override { return "TutorialDarkening"; }

  engine::Ref<engine::RectTransform> quad;
  engine::Ref<engine::RectTransform> circle;
  float cornerRadius = 28;  // canvas units, for the quad cut-out
  float rimWidth = 6;       // canvas units
  engine::Color rimColor = engine::Color::White().WithAlpha(0.85f);

  template <class V>
  void Fields(V& v) {
    v("color", color);
    v("raycastTarget", raycastTarget);
    v("quad", quad);
    v("circle", circle);
    v("cornerRadius", cornerRadius);
    v("rimWidth", rimWidth);
    v("rimColor", rimColor);
  }

  void Draw(engine::UiDrawContext& context) override;
  bool AddDrawState(engine::UiDrawKey& key) const override;

 private:
  // The cut-out on screen and its corner radius in pixels; false when no flash light is up.
  bool Hole(engine::Rect& hole, float& radius) const;
};

}  // namespace FENK::Tutorial::UI
