#pragma once
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/services/strings/LocaleLoader.h"
#include "game/tutorial/ui/StepData.h"

namespace FENK {
class BaseTutorial;
class ITutorial;
}  // namespace FENK

namespace FENK::Tutorial::UI {

// The one overlay that draws every tutorial step: the darkened screen with the flash light cut
// out over the target, a pointing hand or arrow, the text panel, the tap-to-continue hint and
// the interaction zone over the target that runs the step's click. Shows and hides run one at a
// time from a small queue, so a hide and the next show never overlap; while a step is up the
// rest of the screen is blocked unless the step asks otherwise.
class TutorialView : public VARN::VARNBehaviour {
 public:
  std::string TypeName() const override { return "TutorialView"; }

  engine::Ref<engine::Node> blockingOverlay;
  engine::Ref<engine::RectTransform> ownRect;
  engine::Ref<engine::RectTransform> quadFlashLight;
  engine::Ref<engine::RectTransform> circleFlashLight;
  engine::Ref<engine::Node> darkeningOverlay;
  engine::Ref<engine::Button> quadInteractionZone;
  engine::Ref<engine::Button> circleInteractionZone;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  engine::Ref<engine::RectTransform> textPanel;
  engine::Ref<VARN::LocaleLoader> description;
  engine::Ref<engine::Node> tapToContinue;
  engine::Ref<engine::RectTransform> arrowBottom;
  engine::Ref<engine::RectTransform> arrowTop;
  engine::Ref<engine::RectTransform> arrowRight;
  engine::Ref<engine::RectTransform> handTap;
  engine::Ref<engine::RectTransform> handBottom;
  engine::Ref<engine::RectTransform> handSwipe;
  engine::Ref<engine::Button> skipButton;

  template <class V>
  void Fields(V& v) {
    v("blockingOverlay", blockingOverlay);
    v("ownRect", ownRect);
    v("quadFlashLight", quadFlashLight);
    v("circleFlashLight", circleFlashLight);
    v("darkeningOverlay", darkeningOverlay);
    v("quadInteractionZone", quadInteractionZone);
    v("circleInteractionZone", circleInteractionZone);
    v("canvasGroup", canvasGroup);
    v("textPanel", textPanel);
    v("description", description);
    v("tapToContinue", tapToContinue);
    v("arrowBottom", arrowBottom);
    v("arrowTop", arrowTop);
    v("arrowRight", arrowRight);
    v("handTap", handTap);
    v("handBottom", handBottom);
    v("handSwipe", handSwipe);
    v("skipButton", skipButton);
  }

  void Show(BaseTutorial* tutorial);
  void Hide();
  // Receives the step record from the running tutorial (null: nothing to draw).
  void ShowStep(std::shared_ptr<const StepData> data);

  glm::vec2 screenSize() const;
  float ScaleFactor() const { return _scaleFactor; }
  bool IsReady() const { return _isReady; }
  // The step on screen with its interaction live; null while nothing is, or while it fades.
  const StepData* ShownStep() const { return _interactive ? _data.get() : nullptr; }
  // The button the player must tap now, laid out over the target; null when there is none.
  engine::Button* ActiveZone() const;
  // A step waits (unblocked, invisible) for a window to go or its target to come on screen.
  bool IsWaiting() const { return _pending != nullptr; }

 protected:
  void Awake() override;
  void Start() override;
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Unsubscribe();
  void Block();
  void Unblock();
  void ShowView(std::shared_ptr<const StepData> data);
  void ShowInteraction();
  void OnZoneClicked();
  void OnSkipClicked();
  void StartHide();
  void ClearView();
  void LayOut(const FlashLisghtData& data, engine::RectTransform* element, glm::vec2 shift);
  void LayOutArrow(const ArrowData& data, glm::vec2 shift, bool restart);
  void LayOutText(const TextData& data);
  glm::vec2 CanvasPosition(engine::RectTransform* element, glm::vec2 position, bool reposition,
                           glm::vec2 shift) const;
  engine::RectTransform* FlashElement(FlashLightType type) const;
  engine::Button* ZoneElement(FlashLightType type) const;
  engine::RectTransform* PointerElement(ArrowType type);
  // Keeps a shown step over its moving target; hides it when the target is gone.
  void Track();
  bool TargetOnScreen(const StepData& data) const;
  void SetActive(engine::Node* node, bool active);

  ITutorial* _tutorial = nullptr;
  bool _isReady = true;
  bool _isHided = false;
  bool arrowEnabled = false;
  bool handTapEnabled = false;
  bool handBottomEnabled = false;
  bool handSwipeEnabled = false;
  float _scaleFactor = 1;
  std::deque<std::function<void()>> _actions;
  std::shared_ptr<const StepData> _data;     // the step laid out now
  std::shared_ptr<const StepData> _pending;  // a step held back until it may show
  std::optional<TargetSpot> _shownAt;        // where its target was when it was laid out
  bool _interactive = false;
  engine::Tween _sequence;
};

}  // namespace FENK::Tutorial::UI
