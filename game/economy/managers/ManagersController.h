#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/root/VARNBehaviour.h"
#include "framework/core/triggers/Triggers.h"
#include "game/economy/managers/IManagers.h"

namespace FENK {

class ManagersModel;

struct Milestone;

// The hub's owner of the managers, entered as Game::Managers when it awakes. It also pays the
// buildings' milestone rewards (manager cards and coins) as their income levels reach them,
// and shows each in the reward window.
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

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args);
  void UnregisterTriggers();

  std::unique_ptr<ManagersModel> _managersModel;
  bool _triggersRegistered = false;
};

}  // namespace FENK
