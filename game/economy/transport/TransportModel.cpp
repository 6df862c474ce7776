/*
 * Keeps the list of unlocked transports with their levels and derives the rest on demand. A
 * transport is unlocked exactly when it has an entry, so unlocking is an append and the reads go
 * through Find. Callers get copies, to which GetStateFull adds values from the tables and the
 * manager's level. Upgrade takes the payment, raises the level, tells the listeners and then
 * checks for new unlocks. An append can move the list, so a pointer from Find must not be kept
 * across an unlock or a trigger.
 */
#include "game/economy/transport/TransportModel.h"

#include <algorithm>

#include "framework/core/root/GlobalSettings.h"
#include "framework/core/triggers/Triggers.h"
#include "game/Game.h"
#include "game/economy/EconomyLimits.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectsController.h"
#include "game/economy/managers/ManagersController.h"
#include "game/economy/player/PlayerController.h"
#include "game/economy/transport/TransportCalculator.h"

namespace FENK {
namespace {

using VARN::Trigger;
using VARN::TriggerGroup;
using VARN::Triggers;

int32_t ManagerLevel(const std::string& managerId) {
  // Without a managers controller each manager reads as level 0, so conditions asking for level 1
  // or more simply do not hold.
  return Game::Managers ? Game::Managers->Model().GetStateLight(managerId).Level : 0;
}

int32_t IncomeObjectLevel(const std::string& objectId) {
  return Game::IncomeObjects ? Game::IncomeObjects->Model().GetStateLight(objectId).Level : 0;
}

}  // namespace

// Refuses the record at its first bad entry and names that entry in `why`. Unknown ids, duplicates
// and levels that are too high pass here, because RepairLoadedState can mend them.
bool TransportModel::AcceptLoadedState(const TransportState& state, std::string& why) {
  for (size_t i = 0; i < state.TransportUnits.size(); ++i) {
    const TransportUnit& unit = state.TransportUnits[i];
    const std::string at = "TransportUnits[" + std::to_string(i) + "] (\"" + unit.Id + "\")";
    if (unit.Level < 0) {
      why = at + ": the level is negative";
      return false;
    }
    // Undefined is what copies of transports without an entry say; an entry never holds it.
    if (unit.State != TransportUnitState::Work && unit.State != TransportUnitState::Sleep) {
      why = at + ".State: " + std::to_string(static_cast<int32_t>(unit.State)) +
            " is not a state of a transport";
      return false;
    }
  }
  return true;
}

void TransportModel::RepairLoadedState(TransportState& state, std::vector<std::string>& repairs) {
  const InfrastructureDb& db = Databases::Infrastructure();
  // Without content every id would look unknown; see IncomeObjectsModel.
  const bool checkIds = !db.GetTransport().empty();
  std::vector<TransportUnit> kept;
  for (TransportUnit& unit : state.TransportUnits) {
    if (checkIds && db.GetTransport(unit.Id) == nullptr) {
      repairs.push_back("dropped the unknown transport \"" + unit.Id + "\"");
      continue;
    }
    // The first entry of an id wins whatever its level: with level 3 followed by level 7, level 3
    // stays.
    if (std::any_of(kept.begin(), kept.end(),
                    [&](const TransportUnit& k) { return k.Id == unit.Id; })) {
      repairs.push_back("dropped a second entry of \"" + unit.Id + "\"");
      continue;
    }
    if (unit.Level > EconomyLimits::MAX_LEVEL) {
      repairs.push_back("\"" + unit.Id + "\" level " + std::to_string(unit.Level) +
                        " brought down to " + std::to_string(EconomyLimits::MAX_LEVEL));
      unit.Level = EconomyLimits::MAX_LEVEL;
    }
    kept.push_back(std::move(unit));
  }
  state.TransportUnits = std::move(kept);
}

void TransportModel::Init() {
  Initialize();
  // Must follow the loading: only then does an empty list mean a new game.
  UnlockStartTransports();
}

TransportUnit* TransportModel::Find(const std::string& id) {
  return _index.Find(State.TransportUnits, id);
}

const TransportUnit* TransportModel::Find(const std::string& id) const {
  return _index.Find(State.TransportUnits, id);
}

bool TransportModel::IsUnlock(const std::string& id) const { return Find(id) != nullptr; }

bool TransportModel::IsHire(const std::string& id) const {
  const TransportUnit* unit = Find(id);
  return unit != nullptr && unit->Level > 0;
}

std::pair<int32_t, int32_t> TransportModel::GetCapacity(const std::string& id) const {
  const TransportUnit unit = GetStateFull(id);
  // Data is missing only for ids the database lacks; a known transport that is still locked
  // reports its level 0 capacities.
  if (!unit.Data) return {0, 0};
  return {unit.Data->CurrentCapacity, unit.Data->MaxCapacity};
}

TransportUnit TransportModel::GetStateLight(const std::string& id) const {
  if (const TransportUnit* unit = Find(id)) return unit->Clone();
  return TransportUnit{id, 0, TransportUnitState::Undefined, std::nullopt};
}

TransportUnit TransportModel::GetStateFull(const std::string& id) const {
  TransportUnit unit = GetStateLight(id);
  const InfrastructureDb& db = Databases::Infrastructure();
  if (const Transport* transport = db.GetTransport(id)) {
    const Manager* manager = db.GetManagerByObjectId(id);
    unit.Data = TransportCalculator::Full(*transport, manager, unit.Level,
                                          manager ? ManagerLevel(manager->Id) : 0,
                                          VARN::GlobalSettings::ProjectAccuracy());
  }
  return unit;
}

bool TransportModel::Upgrade(const std::string& id) {
  const TransportUnit unit = GetStateFull(id);
  // A managed line grows only through its manager; selling it levels would cost nothing.
  if (unit.Data && unit.Data->Type == TransportType::Manage) return false;
  // The payment stands last in the chain because it is the one test with an effect: if an earlier
  // one refuses, nothing is spent.
  if (!unit.Data || unit.Data->IsMaxLevel || unit.Level >= EconomyLimits::MAX_LEVEL ||
      Game::Player == nullptr ||
      !Game::Player->ChangeItemCount(VARN::GameItem::SoftCurrency, -unit.Data->UpgradeCost))
    return false;
  // A transport without an entry is appended at level 0 and becomes level 1 on the next line. This
  // path raises no TransportUnitUnlocked. The entry is looked up afterwards because the append may
  // have moved the list.
  if (Find(id) == nullptr) Unlock(id);
  Find(id)->Level += 1;
  // Raised after the level has changed, so listeners that read the state see the new level.
  Triggers::Process(Trigger::TransportUnitUpgraded, TriggerGroup::Model, id);
  CheckUnlockTransport();
  return true;
}

bool TransportModel::ConditionsHold(const std::vector<UnlockCondition>& conditions) const {
  // An empty list of conditions holds, so a transport without conditions that has no entry in an
  // existing save is opened by the next check.
  return std::all_of(conditions.begin(), conditions.end(), [this](const UnlockCondition& c) {
    switch (c.UnlockConditionType) {
      case UnlockConditionType::ManagerLevel:
        return ManagerLevel(c.Name) >= c.Value;
      case UnlockConditionType::TransportLevel:
        return GetStateLight(c.Name).Level >= c.Value;
      case UnlockConditionType::IncomeObjectLevel:
        return IncomeObjectLevel(c.Name) >= c.Value;
    }
    // A condition type outside the cases above counts as not met and keeps the transport locked.
    return false;
  });
}

void TransportModel::CheckUnlockTransport() {
  const InfrastructureDb& db = Databases::Infrastructure();
  // One pass in database order: a managed line put to level 1 here can satisfy a TransportLevel
  // condition of a later row at once, while earlier rows are not looked at again in this pass.
  for (const auto& transport : db.GetTransport()) {
    if (IsUnlock(transport.Id) || !ConditionsHold(transport.UnlockConditions)) continue;
    Unlock(transport.Id);
    Triggers::Process(Trigger::TransportUnitUnlocked, TriggerGroup::Model, transport.Id);
    if (transport.TransportType == TransportType::Manage) {
      // Looked up again: a listener of the unlock may have unlocked more and moved the list.
      Find(transport.Id)->Level = 1;
      Triggers::Process(Trigger::TransportUnitUpgraded, TriggerGroup::Model, transport.Id);
    }
  }
}

TransportUnit TransportModel::Unlock(const std::string& id) {
  // Does not look for an existing entry, so the caller must know that the id has none; otherwise
  // the list would hold it twice.
  State.TransportUnits.push_back(TransportUnit{id, 0, TransportUnitState::Work, std::nullopt});
  return State.TransportUnits.back().Clone();
}

void TransportModel::UnlockStartTransports() {
  if (!State.TransportUnits.empty()) return;
  for (const auto& transport : Databases::Infrastructure().GetTransport())
    if (transport.UnlockConditions.empty()) Unlock(transport.Id);
}

}  // namespace FENK
