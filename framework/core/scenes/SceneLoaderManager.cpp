/*
 * Runs scene changes and keeps the transit screen in step with them. A full change passes through
 * PrepareTransit, LoadScene, the engine's loaded event and EndLoading, each moving the bar one
 * step; after the last one the screen hides and FinishTransit clears up. LoadScene marks a full
 * change as pending, and the loaded event reads that mark to decide whether a transit has to be
 * finished or the event is merely passed on. Where no transit screen can be made, the same steps
 * run without it and the change still completes.
 */
#include "framework/core/scenes/SceneLoaderManager.h"

#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneLoader.h"
#include "engine/ui/Canvas.h"
#include "framework/core/root/StaticVariables.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnCore.h"
#include "framework/core/scenes/SceneLoaderObject.h"

namespace VARN {

std::string SceneLoaderManager::CurrentSceneName() {
  engine::Engine* engine = engine::Engine::Current();
  return engine ? engine->ActiveScene().Name() : std::string();
}

void SceneLoaderManager::Awake() {
  Instance = this;
  if (engine::Engine* engine = GetEngine()) {
    engine->Scenes().OnSceneLoaded.Add(this, &SceneLoaderManager::OnEngineSceneLoaded);
    // Remembered so that OnDestroy removes the handler only if it was added here.
    _subscribed = true;
  }
}

void SceneLoaderManager::OnDestroy() {
  if (_subscribed)
    if (engine::Engine* engine = GetEngine())
      engine->Scenes().OnSceneLoaded.Remove(this, &SceneLoaderManager::OnEngineSceneLoaded);
  _subscribed = false;
  // A newer manager may have taken over the instance already; it must not be cleared by the older
  // one.
  if (Instance == this) Instance = nullptr;
}

// The hub counts as quick only when it is already active: from another scene, loading it is a full
// change with transit and save.
bool SceneLoaderManager::IsQuick(const std::string& name) const {
  return name == StaticVariables::Loader ||
         (name == StaticVariables::Hub && CurrentSceneName() == StaticVariables::Hub);
}

bool SceneLoaderManager::CreateTransitScreen() {
  engine::Engine* engine = GetEngine();
  if (engine == nullptr) return false;
  std::string error;
  engine::Node* node =
      engine::Template::Instantiate(TRANSIT_TEMPLATE, engine->ActiveScene().Root(), &error);
  SceneLoaderObject* screen =
      node ? node->GetComponentInChildren<SceneLoaderObject>(true) : nullptr;
  if (screen == nullptr) {
    engine::Log::Error("transit screen \"" + std::string(TRANSIT_TEMPLATE) +
                       "\": " + (node ? "no SceneLoaderObject in the template" : error) +
                       "; scenes change without it");
    // The template may have been instantiated without the needed component; the useless node must
    // not stay in the scene.
    Destroy(node);
    return false;
  }
  // Over everything from the start: a scene without a camera (the loader's) must show it too.
  if (auto* canvas = node->GetComponent<engine::Canvas>()) {
    canvas->renderMode = engine::Canvas::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = TRANSIT_SORTING_ORDER;
  }
  _transit = screen;
  _transitNode = node;
  return true;
}

void SceneLoaderManager::PrepareTransit(std::function<void()> onComplete) {
  // A screen left from an earlier transit is dropped first, so that two never overlap and the
  // stage count starts again at zero.
  Destroy(_transitNode.Get());
  _transit.Reset();
  _currentStage = 0;
  CreateTransitScreen();
  DoActionAfterDelay(SHOW_DELAY, [this, onComplete = std::move(onComplete)] {
    // Both routes end here, so the caller's callback runs even without a screen. The callback
    // comes before the progress step: a LoadScene called directly inside it therefore takes its
    // own step first.
    auto shown = [this, onComplete] {
      if (onComplete) onComplete();
      ProgressStep(false);
    };
    if (SceneLoaderObject* screen = _transit.Get())
      screen->Show(shown);
    else
      shown();
  });
}

bool SceneLoaderManager::LoadScene(const std::string& name) {
  engine::Engine* engine = GetEngine();
  if (engine == nullptr) return false;
  if (IsQuick(name)) {
    _loadingSceneName = name;
    OnSceneLoadStarted.Invoke(name);
    _previousSceneName = CurrentSceneName();
    if (engine->Scenes().LoadSceneAsync(name)) return true;
    engine::Log::Error("scene \"" + name + "\" could not be loaded");
    return false;
  }
  if (_transit.Get() == nullptr) {
    // A change asked for without a transit screen still hides the swap: the screen comes up
    // already covering, counted as shown.
    if (CreateTransitScreen()) _transit->Show(nullptr);
    _currentStage = 1;
  }
  ProgressStep(false);
  // A screen still under the active scene's root would go with that scene when it is replaced, so
  // it is moved out before the load. One that has already been moved has another parent and is
  // left alone.
  if (engine::Node* node = _transitNode.Get()) {
    if (node->Parent() == engine->ActiveScene().Root()) engine->DontDestroyOnLoad(node);
  }
  _loadingSceneName = name;
  _fullChangeRunning = true;
  OnSceneLoadStarted.Invoke(name);
  // Read before the load is requested, while the scene being left is still the active one.
  _previousSceneName = CurrentSceneName();
  // Progress is saved before the old scene is replaced, and after the start event, so that what
  // its listeners change is included.
  if (VarnCore* core = Varn::Core()) core->Save(true, true);
  if (engine->Scenes().LoadSceneAsync(name)) {
    // Set only once the engine has accepted the load; after a refusal, a later unrelated load must
    // not be taken for this change.
    _fullChangePending = true;
    return true;
  }
  {
    // The player stays where they are; the screen goes away as after a change.
    engine::Log::Error("scene \"" + name + "\" could not be loaded; staying in \"" +
                       CurrentSceneName() + "\"");
    // Listeners that reacted to the start event get a matching loaded event, here with the name of
    // the scene that stayed.
    OnSceneLoaded.Invoke(CurrentSceneName());
    EndLoading();
  }
  return false;
}

void SceneLoaderManager::OnEngineSceneLoaded(const std::string& name) {
  // A load this manager did not start as a full change (the first scene the program opens, a
  // development scene) has no transit to finish.
  const bool full = _fullChangePending;
  // Cleared before any listener runs, so that a listener starting another change does not have its
  // mark wiped out afterwards.
  _fullChangePending = false;
  if (!full || name == StaticVariables::Loader ||
      (_previousSceneName == StaticVariables::Hub && CurrentSceneName() == StaticVariables::Hub)) {
    OnSceneLoaded.Invoke(name);
    return;
  }
  ProgressStep(false);
  OnSceneLoaded.Invoke(name);
  // The delay leaves the new scene a moment behind the covering screen before the last step
  // begins.
  DoActionAfterDelay(LOADING_DELAY, [this] { EndLoading(); });
}

void SceneLoaderManager::EndLoading() {
  if (OnSceneBeforeAnimation.HasSubscribers()) OnSceneBeforeAnimation.Invoke(CurrentSceneName());
  ProgressStep(true);
}

void SceneLoaderManager::ProgressStep(bool isEnd) {
  // With four stages the bar goes to 0.25 when the screen is shown, 0.5 in LoadScene, 0.75 when
  // the scene has loaded and 1.0 in EndLoading. A change without PrepareTransit starts at stage 1,
  // so its first step is 0.5.
  float progress = static_cast<float>(_currentStage + 1) / static_cast<float>(_endStage);
  _currentStage += 1;
  SceneLoaderObject* screen = _transit.Get();
  if (screen == nullptr) {
    if (isEnd) FinishTransit();
    return;
  }
  // Handed over on every step, but UpdateProgress calls it only when isEnd is set; the earlier
  // steps just move the bar.
  screen->UpdateProgress(progress, isEnd, [this] {
    if (SceneLoaderObject* s = _transit.Get())
      s->Hide([this] { FinishTransit(); });
    else
      FinishTransit();
  });
}

void SceneLoaderManager::FinishTransit() {
  Destroy(_transitNode.Get());
  _transit.Reset();
  _transitNode.Reset();
  // Cleared before the event, so that listeners asking IsFullChangeRunning already see the transit
  // as over.
  _fullChangeRunning = false;
  OnSceneAnimationFinished.Invoke(CurrentSceneName());
}

}  // namespace VARN
