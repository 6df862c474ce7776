#include "game/economy/managers/ManagersController.h"

#include "framework/core/root/Varn.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/managers/ManagersModel.h"

namespace FENK {
namespace {

bool ShowWindow(const Manager* manager, const std::string& lookedUp) {
  if (manager == nullptr) {
    VARN::Varn::LogWarning("No manager for \"" + lookedUp + "\"");
    return false;
  }
  // The window manager does not exist yet; the window's data would be the manager's id and
  // rarity.
  VARN::Varn::LogWarning(std::string("Cannot show ") + ManagersController::MANAGER_WINDOW +
                         " for \"" + manager->Id + "\": no windows manager");
  return false;
}

}  // namespace

ManagersController::ManagersController() : _managersModel(std::make_unique<ManagersModel>()) {}

ManagersController::~ManagersController() {
  if (Game::Managers == this) Game::Managers = nullptr;
}

const IManagers& ManagersController::Model() const { return *_managersModel; }

void ManagersController::Awake() {
  _managersModel->Init();
  Game::Managers = this;
}

void ManagersController::OnDestroy() {
  if (Game::Managers == this) Game::Managers = nullptr;
}

void ManagersController::AddCard(const std::string& id, int32_t count) {
  _managersModel->AddCard(id, count);
}

bool ManagersController::Upgrade(const std::string& id) { return _managersModel->Upgrade(id); }

bool ManagersController::ShowManagerWindow(const std::string& managerId) {
  return ShowWindow(Databases::Infrastructure().GetManager(managerId), managerId);
}

bool ManagersController::ShowManagerWindowByObjectId(const std::string& objectId) {
  return ShowWindow(Databases::Infrastructure().GetManagerByObjectId(objectId), objectId);
}

}  // namespace FENK
