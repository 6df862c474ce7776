#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "framework/core/save/SaveComponent.h"
#include "game/economy/IdIndex.h"
#include "game/economy/managers/IManagers.h"
#include "game/economy/managers/ManagersState.h"

namespace FENK {

// The managers' cards and levels, saved under "managers". Level-ups spend coins through
// Game::Player.
class ManagersModel : public VARN::SaveComponent<ManagersState>, public IManagers {
 public:
  static constexpr const char* COMPONENT_NAME = "managers";

  // Subscribes to saving and loads the record; call once.
  void Init();

  bool IsHire(const std::string& id) const override;
  ManagerState GetStateLight(const std::string& id) const override;
  ManagerState GetStateFull(const std::string& id) const override;

  // Adds `count` cards, creating the entry at level 0 on the first, and raises
  // ManagerCardsAdded. A negative count, or one that would take the cards past 2147483647, is
  // refused and logged.
  void AddCard(const std::string& id, int32_t count);
  // Spends the next level's cards and coins and raises ManagerUpgraded. Refused, with nothing
  // spent, without an entry or database record, at the last level, with too few cards, and when
  // the coins are short (the cards are then kept).
  bool Upgrade(const std::string& id);

  std::string ComponentName() const override { return COMPONENT_NAME; }
  ManagersState CreateDefaultState() override { return {}; }

 protected:
  bool AcceptLoadedState(const ManagersState& state, std::string& why) override;
  void RepairLoadedState(ManagersState& state, std::vector<std::string>& repairs) override;

 private:
  ManagerState* Find(const std::string& id);
  const ManagerState* Find(const std::string& id) const;
  IdIndex<ManagerState> _index;
};

}  // namespace FENK
