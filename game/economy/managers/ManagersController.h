#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "framework/core/root/VARNBehaviour.h"
#include "game/economy/managers/IManagers.h"

namespace FENK {

class ManagersModel;

// The hub's owner of the managers, entered as Game::Managers when it awakes.
class ManagersController : public VARN::VARNBehaviour {
 public:
  static constexpr const char* MANAGER_WINDOW = "UpgradeManagerWindow";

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

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::unique_ptr<ManagersModel> _managersModel;
};

}  // namespace FENK
