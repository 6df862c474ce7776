/*
 * Holds the managers' cards and levels in State.Managers and finds entries by id through _index.
 * For a loaded record, AcceptLoadedState turns down negative numbers as a whole, while
 * RepairLoadedState drops or corrects single entries. Readers get copies, and the full ones carry
 * values computed from the database at each call. AddCard and Upgrade finish changing the state
 * before they raise their trigger, so a handler reads the new numbers.
 */
#include "game/economy/managers/ManagersModel.h"

#include <algorithm>
#include <limits>

#include "engine/log/Log.h"
#include "framework/core/triggers/Triggers.h"
#include "game/Game.h"
#include "game/economy/database/Databases.h"
#include "game/economy/player/PlayerController.h"

namespace FENK {

void ManagersModel::Init() { Initialize(); }

bool ManagersModel::AcceptLoadedState(const ManagersState& state, std::string& why) {
  for (size_t i = 0; i < state.Managers.size(); ++i) {
    const ManagerState& manager = state.Managers[i];
    // The first bad entry decides the result; when both its numbers are negative, only the level
    // is named.
    if (manager.Level < 0 || manager.Cards < 0) {
      why = "Managers[" + std::to_string(i) + "] (\"" + manager.Id +
            "\"): " + (manager.Level < 0 ? "the level" : "the card count") + " is negative";
      return false;
    }
  }
  return true;
}

void ManagersModel::RepairLoadedState(ManagersState& state, std::vector<std::string>& repairs) {
  const InfrastructureDb& db = Databases::Infrastructure();
  // Without content every id would look unknown; see IncomeObjectsModel.
  const bool checkIds = !db.GetManagers().empty();
  // Survivors are collected in a new list, which keeps their saved order and lets the duplicate
  // check look at accepted entries only.
  std::vector<ManagerState> kept;
  for (ManagerState& manager : state.Managers) {
    const Manager* record = db.GetManager(manager.Id);
    if (checkIds && record == nullptr) {
      repairs.push_back("dropped the unknown manager \"" + manager.Id + "\"");
      continue;
    }
    // The first entry with an id wins, even if a later one has a higher level or more cards.
    if (std::any_of(kept.begin(), kept.end(),
                    [&](const ManagerState& k) { return k.Id == manager.Id; })) {
      repairs.push_back("dropped a second entry of \"" + manager.Id + "\"");
      continue;
    }
    // Row i of the table is the level-up to level i + 1, so the last level is the row count.
    const auto last = record ? static_cast<int32_t>(record->Upgrades.size()) : manager.Level;
    // With 5 rows, a saved level 7 becomes 5. Without a record `last` is the entry's own level, so
    // nothing is lowered.
    if (manager.Level > last) {
      repairs.push_back("\"" + manager.Id + "\" level " + std::to_string(manager.Level) +
                        " brought down to its last level " + std::to_string(last));
      manager.Level = last;
    }
    // The move comes last because the checks and messages above still read the entry's id.
    kept.push_back(std::move(manager));
  }
  state.Managers = std::move(kept);
}

ManagerState* ManagersModel::Find(const std::string& id) { return _index.Find(State.Managers, id); }

const ManagerState* ManagersModel::Find(const std::string& id) const {
  return _index.Find(State.Managers, id);
}

bool ManagersModel::IsHire(const std::string& id) const {
  const ManagerState* manager = Find(id);
  return manager != nullptr && manager->Level > 0;
}

ManagerState ManagersModel::GetStateLight(const std::string& id) const {
  if (const ManagerState* manager = Find(id)) return manager->Clone();
  // Asking about an unknown manager does not create an entry.
  return ManagerState{id, 0, 0, std::nullopt};
}

ManagerState ManagersModel::GetStateFull(const std::string& id) const {
  ManagerState state = GetStateLight(id);
  if (const Manager* record = Databases::Infrastructure().GetManager(id))
    state.Data = ManagerData::Of(*record, state.Level);
  return state;
}

void ManagersModel::AddCard(const std::string& id, int32_t count) {
  ManagerState* manager = Find(id);
  // Held in 64 bits so that the sum below cannot overflow: 2147483640 held plus 10 gives
  // 2147483650, which is over the limit and refused.
  const int64_t held = manager ? manager->Cards : 0;
  if (count < 0 || held + count > std::numeric_limits<int32_t>::max()) {
    engine::Log::Warning("AddCard: refused " + std::to_string(count) + " cards for manager \"" +
                         id + "\" holding " + std::to_string(held));
    return;
  }
  // Adding an entry can reallocate the vector, so the pointer is taken from the new element
  // itself.
  if (manager == nullptr) manager = &State.Managers.emplace_back(ManagerState{id, 0, 0, {}});
  manager->Cards += count;
  VARN::Triggers::Process(VARN::Trigger::ManagerCardsAdded, VARN::TriggerGroup::Model, id);
}

bool ManagersModel::Upgrade(const std::string& id) {
  // This copy fixes the price before the level changes: at level 2 it holds the cost of row 2,
  // which leads to level 3.
  const ManagerState state = GetStateFull(id);
  if (!state.Data || state.Data->MaxUpgrade) return false;
  // Hiring needs an entry, which the first cards create; a row that asks for no cards must not
  // let a manager be hired out of nothing.
  if (Find(id) == nullptr) return false;
  if (state.Cards < state.Data->UpgradeCards) return false;
  // Payment is the first step with an effect, so it follows all the other checks; if it is
  // refused, the level and cards are still untouched.
  if (Game::Player == nullptr ||
      !Game::Player->ChangeItemCount(VARN::GameItem::Coin, -state.Data->UpgradeCost))
    return false;
  // Looked up after the payment, so that no pointer into the vector is held across the call to the
  // player.
  ManagerState* manager = Find(id);
  manager->Level += 1;
  manager->Cards -= state.Data->UpgradeCards;
  VARN::Triggers::Process(VARN::Trigger::ManagerUpgraded, VARN::TriggerGroup::Model, id);
  return true;
}

}  // namespace FENK
