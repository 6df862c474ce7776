#include "app/fuelhub/Boot.h"

#include <unistd.h>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "engine/platform/EngineComponents.h"
#include "engine/scene/SceneLoader.h"
#include "engine/serialize/Json.h"
#include "framework/core/root/StaticVariables.h"
#include "framework/core/root/Varn.h"
#include "framework/core/startup/EditorLoader.h"
#include "game/ContentCheck.h"
#include "game/GameComponents.h"
#include "game/devscenes/Gallery.h"
#include "game/devscenes/TransitDemo.h"
#include "game/devscenes/WindowsScene.h"
#include "game/devscenes/demo/WorldDemo.h"
#include "game/economy/database/Databases.h"

std::filesystem::path FindAssetsDir(const char* argv0) {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) exe = std::filesystem::absolute(argv0, ec);
  auto beside = exe.parent_path() / "assets";
  if (std::filesystem::is_directory(beside, ec)) return beside;
  return FUELHUB_ASSETS_DIR;
}

void RegisterAllComponents() {
  FENK::RegisterGalleryScene();
  FENK::RegisterTransitDemoScene();
  FENK::RegisterWorldDemoScene();
  FENK::RegisterWindowsScene();
  RegisterGameComponents();
}

bool StartGame(engine::Engine& engine, const std::string& scene) {
  // Broken content is refused here, with every problem named, instead of misbehaving later.
  // Scenes and templates name the engine's components too, which the loop registers later.
  engine::RegisterEngineComponents();
  auto problems = FENK::ContentCheck::Problems();
  if (!problems.empty()) {
    for (const auto& problem : problems) engine::Log::Error(problem);
    engine::Log::Error("the game's content is invalid; not starting");
    return false;
  }
  const std::string first = scene.empty() ? VARN::StaticVariables::Loader : scene;
  if (!engine::SceneLoader::HasScene(first)) {
    engine::Log::Error("scene \"" + first + "\" does not exist");
    return false;
  }
  VARN::Varn::BuildUp();
  if (VARN::Varn::Instance == nullptr) return false;
  if (scene.empty()) {
    // The game: the loader scene walks consent, the transit screen and the update check, and
    // opens the hub itself.
    engine.Scenes().LoadSceneAsync(first);
    return true;
  }
  // A scene picked on the command line starts through the development loader, which readies
  // the saves as the loader would and then opens it.
  VARN::EditorLoader::TargetScene = first;
  engine.ActiveScene().CreateNode("EditorLoader")->AddComponent<VARN::EditorLoader>();
  return true;
}
