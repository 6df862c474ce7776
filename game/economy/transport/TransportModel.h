#pragma once
#include <string>
#include <utility>
#include <vector>

#include "framework/core/save/SaveComponent.h"
#include "game/economy/IdIndex.h"
#include "game/economy/transport/ITransport.h"
#include "game/economy/transport/TransportState.h"

namespace FENK {

// The transports' unlocking and levels, saved under "transport". Purchases spend through
// Game::Player; unlock conditions read Game::Managers and Game::IncomeObjects.
class TransportModel : public VARN::SaveComponent<TransportState>, public ITransport {
 public:
  static constexpr const char* COMPONENT_NAME = "transport";

  // Subscribes to saving, loads the record and, in a new game, unlocks the start transports.
  void Init();

  bool IsUnlock(const std::string& id) const override;
  bool IsHire(const std::string& id) const override;
  std::pair<int32_t, int32_t> GetCapacity(const std::string& id) const override;
  TransportUnit GetStateLight(const std::string& id) const override;
  TransportUnit GetStateFull(const std::string& id) const override;

  // Buys the next level (the first one hires, unlocking if need be), raises
  // TransportUnitUpgraded, then unlocks what the new level opens. False, with nothing changed,
  // for an unknown id or when the player cannot pay.
  bool Upgrade(const std::string& id);
  // Unlocks, in database order, every locked transport whose conditions all hold, raising
  // TransportUnitUnlocked; a managed one is hired at once at level 1 and raises
  // TransportUnitUpgraded as well.
  void CheckUnlockTransport();
  // Appends an entry at level 0, `Work`; raises nothing.
  TransportUnit Unlock(const std::string& id);
  // Only in a new game (no entries): every transport without conditions, at level 0, in
  // database order; a managed one is not hired this way.
  void UnlockStartTransports();

  std::string ComponentName() const override { return COMPONENT_NAME; }
  TransportState CreateDefaultState() override { return {}; }

 protected:
  bool AcceptLoadedState(const TransportState& state, std::string& why) override;
  void RepairLoadedState(TransportState& state, std::vector<std::string>& repairs) override;

 private:
  TransportUnit* Find(const std::string& id);
  const TransportUnit* Find(const std::string& id) const;
  bool ConditionsHold(const std::vector<UnlockCondition>& conditions) const;
  IdIndex<TransportUnit> _index;
};

}  // namespace FENK
