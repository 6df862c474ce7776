#include "game/hub/hud/HudWindows.h"

#include "engine/log/Log.h"
#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/scenes/SceneLoaderManager.h"
#include "framework/windows/ContainerWindows.h"
#include "framework/windows/IWindowsManager.h"
#include "framework/windows/Options.h"

namespace FENK::Hub {
namespace {
VARN::IWindowsManager* Manager() {
  VARN::VarnService* service = VARN::Varn::Service();
  return service != nullptr ? service->Windows : nullptr;
}
}  // namespace

bool HudWindows::HasActiveWindows() {
  VARN::IWindowsManager* manager = Manager();
  return manager != nullptr && manager->HasActiveWindows();
}

bool HudWindows::ShowWindow(const std::string& name, std::shared_ptr<VARN::Options> options) {
  VARN::IWindowsManager* manager = Manager();
  if (manager == nullptr) {
    VARN::Varn::LogWarning("Cannot show " + name + ": no windows manager");
    return false;
  }
  // A button whose window is not in this scene's container must say so at once rather than
  // leave the player tapping a button that silently does nothing.
  const std::string scene = VARN::SceneLoaderManager::CurrentSceneName();
  const VARN::ContainerWindows* container = VARN::ContainerWindows::LoadFor(scene);
  if (container == nullptr || container->GetWindow(name) == nullptr) {
    engine::Log::Warning("Cannot show " + name + ": the windows of scene \"" + scene +
                         "\" do not include it");
    return false;
  }
  manager->ShowWindow(name, std::move(options));
  return true;
}

}  // namespace FENK::Hub
