/*
 * Runs the framework's life from creation to teardown. BuildUp instantiates the root, Awake
 * publishes it as Instance and hooks focus changes, and Start creates the core, then the services,
 * and marks the framework initialised. From then on frames, timed loops and focus changes are
 * passed on as static events, with a save after focus is lost. The core, the services and the
 * events are static and outlast the component, so destroying the root does not release them;
 * Shutdown does.
 */
#include "framework/core/root/Varn.h"

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "framework/core/root/GlobalSettings.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/root/VarnSettings.h"
#include "framework/core/scenes/SceneLoaderManager.h"
#include "framework/services/ads/AdvertiseController.h"

namespace VARN {

std::unique_ptr<VarnCore> Varn::_core;
std::unique_ptr<VarnService> Varn::_service;

void Varn::BuildUp() {
  // Instance covers the time between Awake and the end of Start, when _isInitialized is still
  // false. Once initialised, a destroyed root is not rebuilt until Shutdown clears the flag.
  if (_isInitialized || Instance != nullptr) return;
  engine::Engine* engine = engine::Engine::Current();
  if (engine == nullptr) {
    engine::Log::Error("Varn.BuildUp: no engine is running");
    return;
  }
  _varn = engine::Template::Instantiate("VARN", engine->ActiveScene().Root());
}

void Varn::Log(const std::string& message) {
  // Messages are dropped while there is no core, which includes the time its constructor is
  // running, since _core is assigned only afterwards.
  if (_core != nullptr && _core->Config().LogEnabled()) engine::Log::Info(message);
}

void Varn::LogWarning(const std::string& message) {
  if (_core != nullptr && _core->Config().LogEnabled()) engine::Log::Warning(message);
}

bool Varn::OpenURL(const std::string& url) { return engine::Application::OpenURL(url); }

void Varn::ExitGame() {
  if (Instance != nullptr && _core != nullptr) {
    // Subscribers run before the save, so what they change is still part of it. The save counts as
    // automatic and is skipped when the configuration disables those; the quit follows either way.
    OnFocusLost.Invoke();
    _core->Save(true, true);
  }
  engine::Application::Quit();
}

void Varn::Awake() {
  Instance = this;
  // The root must survive scene changes because the loops and the components added to its node
  // belong to the whole run.
  if (engine::Engine* engine = GetEngine()) engine->DontDestroyOnLoad(GetNode());
  engine::Application::SetMultiTouchEnabled(VarnSettings::Instance().MultiTouchEnabled);
  engine::Application::OnFocusChanged().Add(this, &Varn::OnApplicationFocus);
}

void Varn::Start() {
  engine::Routines& routines = GetEngine()->GetRoutines();
  // Both loops raise once at once, before anything has subscribed, so the first tick a
  // subscriber sees comes one whole period after the root started.
  const float period = VarnSettings::Instance().CustomTimeUpdate;
  // The period is captured by value, so a later change of the setting affects neither the loop nor
  // the number passed to subscribers.
  _customTimeLoop = routines.Loop(this, period, [period] { OnUpdateCustomTime.Invoke(period); });
  _oneMinuteLoop = routines.Loop(this, 60.0, [] { OnUpdateOneMinute.Invoke(); });

  // The core is stored before its Start runs, so code reached from there can already use
  // Varn::Core(). The services come last and find a started core.
  _core = std::make_unique<VarnCore>(GetNode());
  _core->Start();
  _service = std::make_unique<VarnService>(GetNode());
  _service->ApplySettings();
  if (ISceneLoaderManager* loader = SceneLoaderManager::Instance)
    loader->OnSceneAnimationFinished.Add(this, &Varn::OnInitializeVarn);
  // The direct call passes the start scene's own name, so initialisation completes here without
  // waiting for a scene animation.
  OnInitializeVarn(VarnSettings::Instance().StartSceneName);
}

void Varn::OnInitializeVarn(const std::string& sceneName) {
  // Other scenes are ignored, but each later finished animation of the start scene raises
  // OnInitialized again, so subscribers must cope with repeats.
  if (sceneName != VarnSettings::Instance().StartSceneName) return;
  _isInitialized = true;
  OnInitialized.Invoke();
}

void Varn::Update(const engine::FrameTime&) { OnUpdate.Invoke(); }

void Varn::OnApplicationFocus(bool focused) {
  // Focus changes that arrive before initialisation neither raise events nor save.
  if (!_isInitialized || _core == nullptr) return;
  if (!focused) {
    Log("OnFocusLost");
    OnFocusLost.Invoke();
    _core->Save(true, true);
  } else {
    Log("OnFocusRecieve");
    OnFocusRecieve.Invoke();
  }
}

void Varn::RestartGame(bool resetSave) {
  if (engine::Engine* engine = GetEngine()) {
    engine->GetRoutines().Stop(_customTimeLoop);
    engine->GetRoutines().Stop(_oneMinuteLoop);
  }
  if (_core) _core->RestartGame(resetSave);
}

void Varn::OnDestroy() {
  engine::Application::OnFocusChanged().Remove(this, &Varn::OnApplicationFocus);
  if (ISceneLoaderManager* loader = SceneLoaderManager::Instance)
    loader->OnSceneAnimationFinished.Remove(this, &Varn::OnInitializeVarn);
  // A root that is no longer the current one must not clear the pointer to its successor.
  if (Instance == this) Instance = nullptr;
}

void Varn::Shutdown() {
  // The services go first, while the core they may reach through Varn::Core() still exists.
  _service.reset();
  // The advertising controller lives with the process; a framework built again reads its
  // configuration again.
  AdvertiseController::ResetInstance();
  _core.reset();
  // The component can outlive this call, so its handlers are removed here instead of being left to
  // OnDestroy.
  if (Instance != nullptr) {
    engine::Application::OnFocusChanged().Remove(Instance, &Varn::OnApplicationFocus);
    if (ISceneLoaderManager* loader = SceneLoaderManager::Instance)
      loader->OnSceneAnimationFinished.Remove(Instance, &Varn::OnInitializeVarn);
  }
  Instance = nullptr;
  _varn = nullptr;
  _isInitialized = false;
  // The events are static; handlers left in them would be called by a framework built later in the
  // same process.
  OnInitialized.Clear();
  OnUpdate.Clear();
  OnFocusLost.Clear();
  OnFocusRecieve.Clear();
  OnUpdateCustomTime.Clear();
  OnUpdateOneMinute.Clear();
}

}  // namespace VARN
