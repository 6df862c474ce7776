/*
 * Plays the transit screen's animations and makes sure that whoever waits for one is called back.
 * Show and Hide store a single pending callback and start a state; the animation's end signal, the
 * timeout or a missing animator then leads to OnAnimationComplete, which runs it. The progress bar
 * moves on a separate tween and does not touch that callback.
 */
#include "framework/core/scenes/SceneLoaderObject.h"

#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/UiTweens.h"

namespace VARN {

void SceneLoaderObject::Start() { Subscribe(); }

void SceneLoaderObject::Subscribe() {
  if (_subscribed) return;
  if (AnimStopAction* stop = animStopAction.Get()) {
    stop->OnComplete.Add(this, &SceneLoaderObject::OnAnimationComplete);
    _subscribed = true;
  }
}

void SceneLoaderObject::OnDestroy() {
  if (!_subscribed) return;
  if (AnimStopAction* stop = animStopAction.Get())
    stop->OnComplete.Remove(this, &SceneLoaderObject::OnAnimationComplete);
  _subscribed = false;
}

void SceneLoaderObject::Play(const char* state) {
  // Show may come in the frame the screen was made, before Start.
  Subscribe();
  // The previous animation's timeout must not fire into the new one and end it early.
  if (engine::Engine* engine = GetEngine()) engine->GetRoutines().Stop(_timeout);
  engine::Animator* anim = animator.Get();
  // Without an animator or an end signal nothing would ever report completion, so the step counts
  // as finished at once.
  if (anim == nullptr || !_subscribed) {
    engine::Log::Warning(std::string("transit screen: no animator to play \"") + state + "\"");
    OnAnimationComplete();
    return;
  }
  anim->Play(state);
  if (std::string(state) == "ShowStatic") return;  // holds the screen; nothing waits on it
  if (engine::Engine* engine = GetEngine()) {
    std::string name = state;
    _timeout = engine->GetRoutines().Wait(
        this, ANIMATION_TIMEOUT_SECONDS,
        [this, name] {
          engine::Log::Warning("transit screen: \"" + name + "\" did not signal its end");
          OnAnimationComplete();
        },
        true);
  }
}

void SceneLoaderObject::Show(std::function<void()> onComplete) {
  // The screen settles into its holding state only after the caller's callback has returned.
  _onComplete = [this, onComplete = std::move(onComplete)] {
    if (onComplete) onComplete();
    Play("ShowStatic");
  };
  Play("Show");
}

void SceneLoaderObject::Hide(std::function<void()> onComplete) {
  _onComplete = std::move(onComplete);
  Play("Hide");
}

void SceneLoaderObject::OnAnimationComplete() {
  if (engine::Engine* engine = GetEngine()) engine->GetRoutines().Stop(_timeout);
  // The callback is taken out before it runs because it may call Play again. Without an animator,
  // Show's callback re-enters here through "ShowStatic", finds nothing pending and stops there.
  auto pending = std::move(_onComplete);
  _onComplete = nullptr;
  if (pending) pending();
}

void SceneLoaderObject::UpdateProgress(float progress, bool isEnd,
                                       std::function<void()> onComplete) {
  auto done = [isEnd, onComplete = std::move(onComplete)] {
    if (isEnd && onComplete) onComplete();
  };
  engine::Slider* bar = slider.Get();
  // A step arriving within 0.3 s of the last one replaces its tween, so that two do not pull the
  // bar to different values.
  _progress.Kill();
  if (bar != nullptr) _progress = engine::UiTweens::Value(bar, progress, PROGRESS_SECONDS);
  // Without a bar or a tween system the step is over at once.
  if (!_progress.IsActive()) {
    if (bar != nullptr) bar->SetValue(progress);
    done();
    return;
  }
  _progress.OnComplete(std::move(done));
}

}  // namespace VARN
