/*
 * Instantiates the cheat panel under the active scene's root whenever a scene other than the
 * loader reports that it has loaded. Start subscribes and then calls the same handler by hand for
 * the current scene; OnDestroy takes the subscription back.
 */
#include "framework/services/debug/CheaterController.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "framework/core/root/StaticVariables.h"
#include "framework/core/scenes/SceneLoaderManager.h"

namespace VARN {

void CheaterController::Start() {
  if (SceneLoaderManager::Instance == nullptr) return;
  SceneLoaderManager::Instance->OnSceneLoaded.Add(this, &CheaterController::OnSceneLoaded);
  _subscribed = true;
  // The scene that was already there when the tools came up gets its panel too.
  if (auto* engine = GetEngine()) OnSceneLoaded(engine->ActiveScene().Name());
}

void CheaterController::OnDestroy() {
  // The flag covers a Start that found no loader manager, and the null check a manager that has
  // gone since.
  if (_subscribed && SceneLoaderManager::Instance != nullptr)
    SceneLoaderManager::Instance->OnSceneLoaded.Remove(this, &CheaterController::OnSceneLoaded);
  _subscribed = false;
}

void CheaterController::OnSceneLoaded(const std::string& sceneName) {
  if (sceneName == StaticVariables::Loader) return;
  auto* engine = GetEngine();
  // A missing resource just means no panel; only a failed instantiation is logged.
  if (engine == nullptr || !engine::Resources::Exists(CHEATER_RESOURCE)) return;
  std::string error;
  if (!engine::Template::Instantiate(CHEATER_RESOURCE, engine->ActiveScene().Root(), &error))
    engine::Log::Error("debug tools: " + error);
}

}  // namespace VARN
