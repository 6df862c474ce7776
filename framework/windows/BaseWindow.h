#pragma once
#include <any>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/render/Color.h"
#include "engine/ui/UiFields.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/windows/IWindowAnimation.h"
#include "framework/windows/Options.h"
#include "framework/windows/WindowTypes.h"

namespace engine {
class Button;
}

namespace VARN {

// The root component of every window template. It runs the window's own life (initialise,
// show, hide, close) and reports each step through its events to the windows manager, which
// alone creates and destroys windows. A window kind derives from it and overrides
// Initialize (and, where it must, Show, Close or Closed), calling the base operation.
//
// While a show or close animation runs (IsInProcess) input outside the window is blocked and
// Show, Close, Escape and clicks on the dimming layer are ignored.
class BaseWindow : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "BaseWindow"; }
  ~BaseWindow() override;

  using WindowEvent = engine::Event<BaseWindow*>;
  WindowEvent OnStart;
  WindowEvent OnShown;
  WindowEvent OnClose;
  WindowEvent OnClosed;
  WindowEvent OnEscape;
  WindowEvent OnSubmit;
  WindowEvent OnCancel;

  bool IsInitialize = false;
  bool IsActive = false;
  bool IsInProcess = false;
  // Set by the manager before the window starts.
  std::shared_ptr<Options> WindowOptions;
  IWindowAnimation* WindowAnimation() const { return _windowAnimation.get(); }

  // Template settings.
  engine::Ref<engine::Node> animationPartWindow;
  WindowAnimationType windowAnimationType = WindowAnimationType::ScaleXY;
  bool canEscape = true;
  bool canClickBlackout = true;
  WindowResolutionAdaptationType resolutionAdaptationType =
      WindowResolutionAdaptationType::Disabled;
  VARN::OverlapWindowType overlapWindowType = VARN::OverlapWindowType::Hide;
  WindowBlackoutType blackoutType = WindowBlackoutType::Default;
  engine::Color blackoutColor = engine::Color::Hex(0x0E1A2B, 0.55f);
  WindowBlurType blurType = WindowBlurType::Default;

  template <class V>
  void Fields(V& v) {
    v("animationPartWindow", animationPartWindow);
    v("windowAnimationType", windowAnimationType);
    v("canEscape", canEscape);
    v("canClickBlackout", canClickBlackout);
    v("resolutionAdaptationType", resolutionAdaptationType);
    v("overlapWindowType", overlapWindowType);
    v("blackoutType", blackoutType);
    v("blackoutColor", blackoutColor);
    v("blurType", blurType);
  }

  bool CanEscape() const { return canEscape; }
  VARN::OverlapWindowType OverlapWindowType() const { return overlapWindowType; }
  WindowBlackoutType BlackoutType() const { return blackoutType; }
  engine::Color BlackoutColor() const { return blackoutColor; }
  WindowBlurType BlurType() const { return blurType; }

  // Activates the window, puts its escape on the back button's stack and hooks its submit and
  // cancel buttons. Overrides read `data` after calling the base.
  virtual void Initialize(const std::any& data);
  // Plays the show animation on top of its siblings; OnShown when it has finished.
  virtual void Show();
  virtual void Shown();
  // Nothing here: a covered window of overlap type Blackout is still visible.
  virtual void ShowFromBlackout() {}
  // At once, without animation.
  virtual void Hide(std::function<void()> onHide = nullptr);
  // Runs `onClose`, raises OnClose and plays the close animation; Closed when it has finished.
  virtual void Close(std::function<void()> onClose = nullptr);
  // De-initialises, then tells the OnClosed subscribers of that moment.
  virtual void Closed();
  // The back key: raises OnEscape when `canEscape` and the window is shown and still.
  virtual void Escape();
  // A click on the dimming layer: raises OnEscape when `canClickBlackout` and shown and still.
  void HandleClickOnBlackoutOverlap();
  void Submit() { OnSubmit.Invoke(this); }
  void Cancel() { OnCancel.Invoke(this); }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  // The creation step: resets the flags and makes the animation.
  virtual void OnCreate();
  void DeInitialize();
  // For a window asked to show what it cannot (no data, an id the content does not know): logs
  // "<type>: <why>; closed", runs `release` (to drop what an earlier showing hooked), and
  // closes at once, so the windows manager shows nothing, takes the window off its stack and
  // opens the next request normally.
  void CloseUnshown(const std::string& why, const std::function<void()>& release = nullptr);
  void ShowOverlapObject();
  void HideOverlapObject();

 private:
  void HookButtons(bool hook);

  std::unique_ptr<IWindowAnimation> _windowAnimation;
  bool _escapeAdded = false;
  std::vector<engine::Ref<engine::Button>> _submitButtons, _cancelButtons;
};

}  // namespace VARN
