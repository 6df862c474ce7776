#include "game/economy/managers/ManagersController.h"

#include "framework/core/root/Varn.h"
#include "framework/core/scenes/SceneLoaderManager.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/managers/ManagersModel.h"
#include "game/economy/milestones/MilestonesModel.h"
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

ManagersController::ManagersController()
    : _managersModel(std::make_unique<ManagersModel>()),
      _milestones(std::make_unique<MilestonesModel>()) {}

ManagersController::~ManagersController() {
  // The bus outlives every scene: a handler left on it would call into freed memory.
  UnregisterTriggers();
  UnsubscribeScene();
  if (Game::Managers == this) Game::Managers = nullptr;
}

const IManagers& ManagersController::Model() const { return *_managersModel; }

void ManagersController::Awake() {
  _managersModel->Init();
  _milestones->Init();
  Game::Managers = this;
}

void ManagersController::Start() {
  VARN::Triggers::Register(VARN::TriggerGroup::Model, this, &ManagersController::OnTrigger);
  _triggersRegistered = true;
  // Every controller has loaded its record by now: the levels, the balances, the managers.
  SettleMilestones();
}

void ManagersController::SettleMilestones() {
  if (Game::IncomeObjects == nullptr || Game::Player == nullptr) return;
  const IIncomeObjects& objects = Game::IncomeObjects->Model();
  std::vector<Milestone> due =
      _milestones->TakeDue(Databases::Milestones(),
                           [&](const std::string& id) { return objects.GetStateLight(id).Level; });
  if (due.empty()) return;
  if (_milestones->LoadedRecord() == MilestonesModel::Record::Unreadable) {
    // The record is written in the same save as the levels and the balances, so whatever level
    // this save holds had its reward credited into the balances this save holds: counting every
    // reached milestone as paid loses the player nothing, while paying them again would pay
    // twice. Later milestones are paid as their levels are reached.
    VARN::Varn::LogWarning("saved record \"" + std::string(MilestonesModel::COMPONENT_NAME) +
                           "\" unreadable: the " + std::to_string(due.size()) +
                           " milestones the buildings' levels have reached count as paid");
    return;
  }
  if (!PayAndShow(due)) return;
  VARN::Varn::Log("Milestones paid at the start: " + std::to_string(due.size()));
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
  if (Game::Player == nullptr) return;
  // The record, not the level just reached, decides: a trigger raised twice pays once, and a
  // level that skipped one (or the start's settling) pays what it passed.
  const int32_t level = Game::IncomeObjects->Model().GetStateLight(args[0]).Level;
  PayAndShow(_milestones->TakeDue(Databases::Milestones(), args[0], level));
}

bool ManagersController::PayAndShow(const std::vector<Milestone>& due) {
  if (due.empty()) return false;
  for (const Milestone& milestone : due)
    if (!GrantMilestone(milestone)) return false;
  auto* scenes = dynamic_cast<VARN::SceneLoaderManager*>(VARN::SceneLoaderManager::Instance);
  if (scenes == nullptr || scenes->TransitScreen() == nullptr) {
    ShowReward(due);
    return true;
  }
  // Behind the transit screen nobody would see it, and the sound would play over nothing.
  _unshown.insert(_unshown.end(), due.begin(), due.end());
  if (!_sceneSubscribed) {
    scenes->OnSceneAnimationFinished.Add(this, &ManagersController::OnSceneShown);
    _sceneSubscribed = true;
  }
  return true;
}

void ManagersController::ShowReward(const std::vector<Milestone>& paid) {
  GameWindows::Show(REWARD_WINDOW,
                    RewardWindow::Data{Milestone::Sum(paid), static_cast<int32_t>(paid.size())});
}

void ManagersController::OnSceneShown(const std::string&) {
  UnsubscribeScene();
  if (_unshown.empty()) return;
  ShowReward(_unshown);
  _unshown.clear();
}

void ManagersController::UnsubscribeScene() {
  if (!_sceneSubscribed) return;
  if (auto* scenes = dynamic_cast<VARN::SceneLoaderManager*>(VARN::SceneLoaderManager::Instance))
    scenes->OnSceneAnimationFinished.Remove(this, &ManagersController::OnSceneShown);
  _sceneSubscribed = false;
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
  UnsubscribeScene();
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
