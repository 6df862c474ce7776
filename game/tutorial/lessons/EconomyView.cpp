/*
 * Answers the lessons' questions about progress and windows by asking the live controllers and
 * window manager on each call, keeping nothing itself. The pointers on the way are checked first,
 * so a lesson may ask before the hub is up.
 */
#include "game/tutorial/lessons/EconomyView.h"

#include "framework/core/root/Varn.h"
#include "framework/core/root/VarnService.h"
#include "framework/core/scenes/SceneLoaderManager.h"
#include "framework/windows/ContainerWindows.h"
#include "framework/windows/IWindowsManager.h"
#include "game/Game.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/transport/TransportController.h"

namespace FENK::Tutorial {

int32_t EconomyView::Level(const std::string& objectId) {
  // A 0 can also mean that the controller is absent; FirstBuilding then resumes at its first step.
  return Game::IncomeObjects ? Game::IncomeObjects->Model().GetStateLight(objectId).Level : 0;
}

bool EconomyView::IsUnlocked(const std::string& objectId) {
  return Game::IncomeObjects && Game::IncomeObjects->Model().IsUnlocked(objectId);
}

bool EconomyView::IsHired(const std::string& transportId) {
  return Game::Transport && Game::Transport->Model().IsHire(transportId);
}

std::string EconomyView::ShownWindow() {
  VARN::VarnService* service = VARN::Varn::Service();
  return service && service->Windows ? service->Windows->NameShowedWindow() : "";
}

bool EconomyView::CanOpen(const std::string& window) {
  // Looks in the container of the current scene, so the answer can change with the scene; it does
  // not tell whether a window manager exists, which HasWindows does.
  const VARN::ContainerWindows* container =
      VARN::ContainerWindows::LoadFor(VARN::SceneLoaderManager::CurrentSceneName());
  return container != nullptr && container->GetWindow(window) != nullptr;
}

bool EconomyView::HasWindows() {
  VARN::VarnService* service = VARN::Varn::Service();
  return service != nullptr && service->Windows != nullptr;
}

}  // namespace FENK::Tutorial
