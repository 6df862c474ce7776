#include "framework/services/backbutton/BackButton.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "framework/core/root/Varn.h"
#include "framework/core/scenes/SceneLoaderManager.h"

namespace VARN {

BackButton::BackButton() {
  Varn::OnUpdate.Add(this, &BackButton::OnUpdate);
  if (ISceneLoaderManager* loader = SceneLoaderManager::Instance) {
    loader->OnSceneLoadStarted.Add(this, &BackButton::OnSceneLoadStarted);
    loader->OnSceneLoaded.Add(this, &BackButton::OnSceneLoaded);
    loader->OnSceneAnimationFinished.Add(this, &BackButton::OnSceneAnimationFinished);
    _sceneEvents = true;
  }
}

BackButton::~BackButton() {
  Varn::OnUpdate.Remove(this, &BackButton::OnUpdate);
  if (_sceneEvents)
    if (ISceneLoaderManager* loader = SceneLoaderManager::Instance) {
      loader->OnSceneLoadStarted.Remove(this, &BackButton::OnSceneLoadStarted);
      loader->OnSceneLoaded.Remove(this, &BackButton::OnSceneLoaded);
      loader->OnSceneAnimationFinished.Remove(this, &BackButton::OnSceneAnimationFinished);
    }
}

void BackButton::RemoveEscapeAction(const Action& action) {
  auto it = std::find(EscapeActions.rbegin(), EscapeActions.rend(), action);
  if (it != EscapeActions.rend()) EscapeActions.erase(std::next(it).base());
}

void BackButton::OnSceneLoaded(const std::string&) {
  // A quick change (the loader scene after a restart) raises no animation event: without this
  // the key would stay dead until some later full change happened to end.
  auto* loader = dynamic_cast<SceneLoaderManager*>(SceneLoaderManager::Instance);
  if (loader == nullptr || !loader->IsFullChangeRunning()) IsTransition = false;
}

void BackButton::OnUpdate() {
  if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) Escape();
}

void BackButton::Escape() {
  if (IsTransition || EscapeActions.empty()) return;
  // A copy: the action usually removes itself (a window closing) while it runs.
  Action top = EscapeActions.back();
  top();
}

}  // namespace VARN
