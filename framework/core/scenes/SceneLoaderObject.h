#pragma once
#include <functional>

#include "engine/anim/Animator.h"
#include "engine/anim/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/core/helpers/AnimStopAction.h"
#include "framework/core/root/VARNBehaviour.h"

namespace VARN {

// The transit screen's behaviour: plays "Show", "ShowStatic" and "Hide" and moves the progress
// bar. Its template is "Templates/TransitScreen".
class SceneLoaderObject : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "SceneLoaderObject"; }

  static constexpr float DEFAULT_ASPECT = 0.5625f;
  static constexpr float PROGRESS_SECONDS = 0.3f;
  // An animation that never signals its end (a clip without its end event) must not keep
  // the screen up for good: after this long the pending step goes on regardless.
  static constexpr float ANIMATION_TIMEOUT_SECONDS = 4.0f;

  engine::Ref<engine::Animator> animator;
  engine::Ref<AnimStopAction> animStopAction;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Image> back;

  // Plays "Show"; when it ends, runs `onComplete` and holds the screen with "ShowStatic".
  void Show(std::function<void()> onComplete);
  // Plays "Hide"; `onComplete` runs when it ends.
  void Hide(std::function<void()> onComplete);
  // Moves the bar to `progress` (0..1) over 0.3 s; with `isEnd`, `onComplete` runs then.
  void UpdateProgress(float progress, bool isEnd, std::function<void()> onComplete);

  template <class V>
  void Fields(V& v) {
    v("animator", animator);
    v("animStopAction", animStopAction);
    v("slider", slider);
    v("back", back);
  }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Subscribe();
  void Play(const char* state);
  void OnAnimationComplete();

  std::function<void()> _onComplete;
  engine::RoutineHandle _timeout;
  engine::Tween _progress;
  bool _subscribed = false;
};

}  // namespace VARN
