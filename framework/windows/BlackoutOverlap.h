#pragma once
#include "engine/anim/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/windows/IBlackoutOverlap.h"

namespace VARN {

class Blur;

// The dimming layer: a full-screen image in the dimming colour over the blurred picture of
// the scene, faded as one group. Clicks on it are clicks outside the windows.
class BlackoutOverlap : public VARNBehaviour,
                        public IBlackoutOverlap,
                        public engine::IPointerClickHandler {
 public:
  std::string TypeName() const override { return "BlackoutOverlap"; }

  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::Image> blackoutImage;
  engine::Ref<VARN::Blur> blur;

  template <class V>
  void Fields(V& v) {
    v("canvasGroup", canvasGroup);
    v("blackoutImage", blackoutImage);
    v("blur", blur);
  }

  void Show(float fadeDuration) override;
  void Hide(float fadeDuration) override;
  void UpdateState(engine::Color color, bool blurEnabled, float fadeDuration) override;
  void OnPointerClick(engine::PointerEventData& data) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Tween _alphaTween;
  engine::Tween _colorTween;
};

}  // namespace VARN
