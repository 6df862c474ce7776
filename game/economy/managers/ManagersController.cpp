#include "game/economy/managers/ManagersController.h"

#include "framework/core/root/Varn.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/managers/ManagersModel.h"
#include "game/economy/player/PlayerController.h"
#include "game/windows/GameWindows.h"
#include "game/windows/RewardWindow.h"
#include "game/windows/UpgradeManagerWindow.h"

namespace FENK {
namespace {

bool ShowWindow(const Manager* manager, const std::string& lookedUp) {
  if (manager == nullptr) {
    VARN::Varn::LogWarning("No manager for \"" + lookedUp + "\"");
    return false;
  }
  return GameWindows::Show(ManagersController::MANAGER_WINDOW,
                           Managers::UI::UpgradeManagerWindow::Data{manager->Id, manager->Rarity});
}

}  // namespace

ManagersController::ManagersController() : _managersModel(std::make_unique<ManagersModel>()) {}

ManagersController::~ManagersController() {
  // The bus outlives every scene: a handler left on it would call into freed memory.
  UnregisterTriggers();
  if (Game::Managers == this) Game::Managers = nullptr;
}

const IManagers& ManagersController::Model() const { return *_managersModel; }

void ManagersController::Awake() {
  _managersModel->Init();
  Game::Managers = this;
}

void ManagersController::Start() {
  VARN::Triggers::Register(VARN::TriggerGroup::Model, this, &ManagersController::OnTrigger);
  _triggersRegistered = true;
}

void ManagersController::UnregisterTriggers() {
  if (!_triggersRegistered) return;
  VARN::Triggers::Unregister(VARN::TriggerGroup::Model, this, &ManagersController::OnTrigger);
  _triggersRegistered = false;
}

void ManagersController::OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args) {
  if (trigger != VARN::Trigger::IncomeObjectUpgraded || args.empty() ||
      Game::IncomeObjects == nullptr)
    return;
  // Income levels rise one at a time, so each milestone level is reached exactly once; the
  // reward is saved with the level that reached it, in the same save.
  const int32_t level = Game::IncomeObjects->Model().GetStateLight(args[0]).Level;
  const Milestone* milestone = Databases::Milestones().Find(args[0], level);
  if (milestone == nullptr || !GrantMilestone(*milestone)) return;
  GameWindows::Show(REWARD_WINDOW, RewardWindow::Data{*milestone});
}

bool ManagersController::GrantMilestone(const Milestone& milestone) {
  if (Game::Player == nullptr) {
    VARN::Varn::LogWarning("Milestone of \"" + milestone.ObjectId + "\" at level " +
                           std::to_string(milestone.Level) + " not paid: no player");
    return false;
  }
  if (milestone.Coins > 0 &&
      !Game::Player->ChangeItemCount(VARN::GameItem::Coin, int32_t{milestone.Coins}))
    VARN::Varn::LogWarning("Milestone coins of \"" + milestone.ObjectId + "\" refused");
  for (const ManagerCards& cards : milestone.Cards)
    _managersModel->AddCard(cards.ManagerId, cards.Count);
  return true;
}

void ManagersController::OnDestroy() {
  UnregisterTriggers();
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
