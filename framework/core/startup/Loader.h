#pragma once
#include <string>

#include "engine/anim/Tween.h"
#include "engine/core/Object.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/core/root/VARNBehaviour.h"
#include "framework/core/startup/StateLoader.h"
#include "framework/services/backbutton/BackButton.h"

namespace VARN {

// The loader scene's component: builds the framework, fades the logo in, asks for consent on a
// first start, brings up the transit screen, brings old saves up to date, checks whether this
// installation is outdated and then opens the game scene behind the transit screen.
class Loader : public VARNBehaviour {
 public:
  std::string TypeName() const override { return "Loader"; }
  static constexpr float FADE_IN_SECONDS = 1.5f;
  static constexpr float CONSENT_WAIT_SECONDS = 1.0f;
  static constexpr float FADE_OUT_SECONDS = 0.5f;
  static constexpr float READY_DELAY_SECONDS = 0.5f;
  static constexpr const char* GAME_SCENE = "Map";
  static constexpr const char* UPDATE_MESSAGE = "updategame";

  // The logo's group; its opacity is faded.
  engine::Ref<engine::CanvasGroup> _canvasGroup;
  StateLoader stateLoader = StateLoader::Preload;
  // A state's work is running; the per-frame step waits.
  bool IsExecuteStateLoader = false;
  // The current state has finished; the per-frame step may advance.
  bool IsEndStateLoader = false;

  template <class V>
  void Fields(V& v) {
    v("canvasGroup", _canvasGroup);
  }

  // The escape action that quits the game, the same value each time so it can be found again.
  static BackButton::Action ExitAction();
  // True once the update prompt stopped start-up.
  bool IsBlockedByUpdate() const { return _blockedByUpdate; }

 protected:
  void Start() override;
  void Update(const engine::FrameTime& time) override;
  void OnDestroy() override;

 private:
  void OnInitialized();
  void RunConsentState();
  void EndConsentState();
  void Advance();
  void LoaderReady();
  void ShowUpdatePrompt();
  void FadeLogo(float alpha, float seconds, std::function<void()> onComplete);

  bool _waitingForFramework = false;
  bool _blockedByUpdate = false;
  engine::Tween _fade;
};

}  // namespace VARN
