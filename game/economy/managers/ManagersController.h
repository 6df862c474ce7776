#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/core/root/VARNBehaviour.h"
#include "framework/core/triggers/Triggers.h"
#include "game/economy/managers/IManagers.h"
#include "game/economy/milestones/Milestone.h"

namespace FENK {

class ManagersModel;
class MilestonesModel;

// The hub's owner of the managers, entered as Game::Managers when it awakes. It also pays the
// buildings' milestone rewards (manager cards and coins) as their income levels reach them,
// and shows each in the reward window. At the hub's start it pays, in one pop-up once the hub
// is on screen, every milestone the saved levels have reached and the saved record does not
// hold.
class ManagersController : public VARN::VARNBehaviour {
 public:
  static constexpr const char* MANAGER_WINDOW = "UpgradeManagerWindow";
  static constexpr const char* REWARD_WINDOW = "RewardWindow";

  ManagersController();
  ~ManagersController() override;
  std::string TypeName() const override { return "ManagersController"; }

  const IManagers& Model() const;
  void AddCard(const std::string& id, int32_t count);
  bool Upgrade(const std::string& id);
  // Opens the manager's window; false when the manager is unknown or windows cannot be shown.
  bool ShowManagerWindow(const std::string& managerId);
  // The same for the manager that works for `objectId`.
  bool ShowManagerWindowByObjectId(const std::string& objectId);
  // Credits a milestone's cards and coins; false (nothing credited) without a player.
  bool GrantMilestone(const Milestone& milestone);
  const MilestonesModel& Milestones() const { return *_milestones; }

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args);
  void UnregisterTriggers();
  void SettleMilestones();
  // Credits `due` (already recorded) and shows it as one reward; false without a player.
  bool PayAndShow(const std::vector<Milestone>& due);
  static void ShowReward(const std::vector<Milestone>& paid);
  void OnSceneShown(const std::string& scene);
  void UnsubscribeScene();

  std::unique_ptr<ManagersModel> _managersModel;
  std::unique_ptr<MilestonesModel> _milestones;
  bool _triggersRegistered = false;
  bool _sceneSubscribed = false;
  // Paid at the start, shown once the transit screen has gone.
  std::vector<Milestone> _unshown;
};

}  // namespace FENK
