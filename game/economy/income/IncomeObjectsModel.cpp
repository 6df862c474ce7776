/*
 * Keeps the list of unlocked income objects with their levels and sells upgrades against the
 * database's tables. An id without an entry is locked, an entry at level 0 is an unlocked lot, and
 * above 0 it is built. A purchase takes its price from the derived state, spends, raises the level
 * and only then tells listeners, who may call back in. Loaded records are first accepted or
 * refused whole, then repaired entry by entry. Full derived states are kept between calls, and the
 * same saved state carries the stamp that offline income is counted from.
 */
#include "game/economy/income/IncomeObjectsModel.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/time/WallClock.h"
#include "framework/core/root/GlobalSettings.h"
#include "framework/core/triggers/Triggers.h"
#include "game/Game.h"
#include "game/economy/EconomyLimits.h"
#include "game/economy/database/Databases.h"
#include "game/economy/income/IncomeObjectCalculator.h"
#include "game/economy/managers/IManagers.h"
#include "game/economy/managers/ManagersController.h"
#include "game/economy/player/PlayerController.h"

namespace FENK {
namespace {

using VARN::Trigger;
using VARN::TriggerGroup;
using VARN::Triggers;

// The level of the object's manager as the managers model holds it; 0 without one.
int32_t ManagerLevelOf(const Manager* manager) {
  // With no managers model set, the object counts as if its manager were not hired.
  if (manager == nullptr || Game::Managers == nullptr) return 0;
  return Game::Managers->Model().GetStateLight(manager->Id).Level;
}

// False means no player or a refused payment; both purchases raise a level only after true.
bool Spend(const engine::BigInteger& price) {
  return Game::Player != nullptr &&
         Game::Player->ChangeItemCount(VARN::GameItem::SoftCurrency, -price);
}

// The first speed level at the shortest cycle: UpgradeSpeed sells none past it. Computed with
// the calculator's own single-precision formula so the two never disagree.
int32_t LastSpeedLevel(const IncomeObject& object) {
  // MaxSpeed is the shortest cycle, so the search runs downwards. With a start of 10, a step of 2
  // and a limit of 5 the cycles are 10, 8, 6, 4, and level 4 is the last one. A step of 0 above
  // the limit never gets there and ends at MAX_LEVEL.
  const Speed& speed = object.Speed;
  for (int32_t level = 1; level < EconomyLimits::MAX_LEVEL; ++level) {
    const float cycle = speed.StartSpeed - speed.StepSpeed * static_cast<float>(level - 1);
    if (cycle <= speed.MaxSpeed) return level;
  }
  return EconomyLimits::MAX_LEVEL;
}

}  // namespace

// Refuses the record as a whole for values that cannot be real, filling `why` only then. Levels
// that are merely too high, unknown ids and duplicates pass here and are left to
// RepairLoadedState.
bool IncomeObjectsModel::AcceptLoadedState(const IncomeObjectsState& state, std::string& why) {
  if (state.LastTimeInGame < 0 || state.LastTimeInGame > engine::WallClock::MAX_TICKS) {
    why = "LastTimeInGame: " + std::to_string(state.LastTimeInGame) + " is not a time of day";
    return false;
  }
  if (state.DoubleIncomeEndsAt < 0 || state.DoubleIncomeEndsAt > engine::WallClock::MAX_TICKS) {
    why =
        "DoubleIncomeEndsAt: " + std::to_string(state.DoubleIncomeEndsAt) + " is not a time of day";
    return false;
  }
  if (state.MaxTimeOfflineIncome < 0 ||
      state.MaxTimeOfflineIncome > EconomyLimits::MAX_OFFLINE_MINUTES) {
    why = "MaxTimeOfflineIncome: " + std::to_string(state.MaxTimeOfflineIncome) +
          " minutes is outside 0.." + std::to_string(EconomyLimits::MAX_OFFLINE_MINUTES);
    return false;
  }
  for (size_t i = 0; i < state.Objects.size(); ++i) {
    const ObjectState& object = state.Objects[i];
    if (object.Level < 0 || object.LevelSpeed < 0) {
      why = "Objects[" + std::to_string(i) + "] (\"" + object.Id + "\"): a level is negative";
      return false;
    }
  }
  return true;
}

void IncomeObjectsModel::RepairLoadedState(IncomeObjectsState& state,
                                           std::vector<std::string>& repairs) {
  const InfrastructureDb& db = Databases::Infrastructure();
  // Content that failed to load knows no object at all; dropping every entry then would cost
  // the player everything for a fault of ours, so ids are only checked against real content.
  const bool checkIds = !db.GetIncomeObjects().empty();
  // The surviving entries are gathered in their saved order, which is also the order
  // GetBuiltObjects reports.
  std::vector<ObjectState> kept;
  for (ObjectState& object : state.Objects) {
    const IncomeObject* record = db.GetIncomeObject(object.Id);
    if (checkIds && record == nullptr) {
      repairs.push_back("dropped the unknown object \"" + object.Id + "\"");
      continue;
    }
    // The first entry wins whatever the levels: \"A\" at 3 followed by \"A\" at 7 leaves \"A\" at
    // 3.
    const bool duplicate = std::any_of(kept.begin(), kept.end(),
                                       [&](const ObjectState& k) { return k.Id == object.Id; });
    if (duplicate) {
      repairs.push_back("dropped a second entry of \"" + object.Id + "\"");
      continue;
    }
    if (object.Level > EconomyLimits::MAX_LEVEL) {
      repairs.push_back("\"" + object.Id + "\" level " + std::to_string(object.Level) +
                        " brought down to " + std::to_string(EconomyLimits::MAX_LEVEL));
      object.Level = EconomyLimits::MAX_LEVEL;
    }
    // The row is null here only when no content loaded; the speed level is then held to the
    // general limit, since the object's own cannot be worked out.
    const int32_t lastSpeed = record ? LastSpeedLevel(*record) : EconomyLimits::MAX_LEVEL;
    if (object.LevelSpeed > lastSpeed) {
      repairs.push_back("\"" + object.Id + "\" speed level " + std::to_string(object.LevelSpeed) +
                        " brought down to " + std::to_string(lastSpeed));
      object.LevelSpeed = lastSpeed;
    }
    kept.push_back(std::move(object));
  }
  state.Objects = std::move(kept);
}

void IncomeObjectsModel::Init() {
  // Loading comes first: UnlockStartIncomeObjects takes an empty list for a new game, so it has to
  // see the saved entries.
  Initialize();
  UnlockStartIncomeObjects();
}

// The pointer leads into State.Objects and is lost when that vector grows, so don't hold it across
// Unlock or a trigger.
ObjectState* IncomeObjectsModel::Find(const std::string& id) {
  return _index.Find(State.Objects, id);
}

const ObjectState* IncomeObjectsModel::Find(const std::string& id) const {
  return _index.Find(State.Objects, id);
}

bool IncomeObjectsModel::IsUnlocked(const std::string& id) const { return Find(id) != nullptr; }

bool IncomeObjectsModel::IsBuilt(const std::string& id) const {
  const ObjectState* object = Find(id);
  return object != nullptr && object->Level > 0;
}

ObjectState IncomeObjectsModel::GetStateLight(const std::string& id) const {
  if (const ObjectState* object = Find(id)) return object->Clone();
  // A locked or unknown id looks like an unbuilt lot by Level alone; ask IsUnlocked to tell them
  // apart.
  return ObjectState{id, 0, 0, std::nullopt};
}

ObjectState IncomeObjectsModel::GetStateWithUpgradeSpeedData(const std::string& id) const {
  ObjectState state = GetStateLight(id);
  if (const IncomeObject* object = Databases::Infrastructure().GetIncomeObject(id)) {
    // Only the speed part is filled, so don't read the income fields of this Data. It stays empty
    // for an id without a row.
    state.Data.emplace();
    IncomeObjectCalculator::FillSpeed(*state.Data, object->Speed, state.LevelSpeed,
                                      VARN::GlobalSettings::ProjectAccuracy());
  }
  return state;
}

// Finds the slot for an object's kept results, without judging whether they are still current;
// GetStateFull does that. `record` must point into State.Objects itself, not to a clone, or be
// null for a locked id. Use the reference before the next call, which may move or clear the slots.
IncomeObjectsModel::DerivedData& IncomeObjectsModel::Derived(const std::string& id,
                                                             const ObjectState* record) const {
  if (record == nullptr) {
    if (_derived.size() > MAX_DERIVED && _derived.find(id) == _derived.end())
      _derived.clear();  // ids nobody knows, asked for again and again: start over
    DerivedData& kept = _derived[id];
    kept.id = id;
    return kept;
  }
  if (_derivedEpoch != _index.Epoch()) {
    // The objects were replaced or grew: what was kept moves to its object's new position.
    std::unordered_map<std::string, DerivedData> byId;
    for (DerivedData& kept : _derivedAt)
      if (!kept.id.empty()) byId.emplace(kept.id, std::move(kept));
    // Slots are matched by id, and those not asked for yet have none and are skipped. An object
    // that was just unlocked starts with an empty slot: what `_derived` held for it while locked
    // is not carried over, just computed again.
    _derivedAt.assign(State.Objects.size(), DerivedData{});
    for (size_t i = 0; i < State.Objects.size(); ++i) {
      auto it = byId.find(State.Objects[i].Id);
      if (it != byId.end()) _derivedAt[i] = std::move(it->second);
    }
    _derivedEpoch = _index.Epoch();
  }
  // The distance from the start of the vector is the object's position, which saves a second
  // look-up by id.
  const auto at = static_cast<size_t>(record - State.Objects.data());
  if (at >= _derivedAt.size()) _derivedAt.resize(State.Objects.size());
  // Between two epochs a position holds one object, so an entry there is that object's.
  DerivedData& kept = _derivedAt[at];
  if (kept.id.empty()) kept.id = id;
  return kept;
}

ObjectState IncomeObjectsModel::GetStateFull(const std::string& id) const {
  const ObjectState* record = Find(id);
  ObjectState state = record != nullptr ? record->Clone() : ObjectState{id, 0, 0, std::nullopt};
  const uint64_t generation = engine::Resources::Generation();
  DerivedData& kept = Derived(id, record);
  // The kept row pointers belong to one generation of the content, so they are replaced before
  // anything reads through them.
  if (kept.generation != generation) {
    // The rows are looked up again only when the content may have been replaced.
    const InfrastructureDb& db = Databases::Infrastructure();
    kept.object = db.GetIncomeObject(id);
    kept.manager = kept.object != nullptr ? db.GetManagerByObjectId(id) : nullptr;
    kept.generation = generation;
    // New rows may hold other numbers at the same levels, so the level comparison below must not
    // let the old result through.
    kept.computed = false;
  }
  // Callers recognise an id the database doesn't know by the missing Data.
  if (kept.object == nullptr) return state;
  const int32_t managerLevel = ManagerLevelOf(kept.manager);
  const int32_t accuracy = VARN::GlobalSettings::ProjectAccuracy();
  // These four values and the rows decide the result. The manager's level is read afresh on each
  // call because it changes in another model, which doesn't notify this one.
  if (!kept.computed || kept.level != state.Level || kept.levelSpeed != state.LevelSpeed ||
      kept.managerLevel != managerLevel || kept.accuracy != accuracy) {
    kept.data = IncomeObjectCalculator::Full(*kept.object, kept.manager, state.Level,
                                             state.LevelSpeed, managerLevel, accuracy);
    kept.level = state.Level;
    kept.levelSpeed = state.LevelSpeed;
    kept.managerLevel = managerLevel;
    kept.accuracy = accuracy;
    kept.computed = true;
  }
  // The caller gets a copy, so changing it leaves the kept result intact.
  state.Data = kept.data;
  return state;
}

// Database and accuracy are passed in so that a sum fetches them once and adds values of the same
// fixed point.
engine::BigInteger IncomeObjectsModel::IncomePerMinute(const InfrastructureDb& db,
                                                       const ObjectState& state,
                                                       int32_t accuracy) const {
  const IncomeObject* object = db.GetIncomeObject(state.Id);
  if (object == nullptr) return engine::BigInteger{};
  const Manager* manager = db.GetManagerByObjectId(state.Id);
  return IncomeObjectCalculator::IncomePerMinute(*object, manager, state.Level, state.LevelSpeed,
                                                 ManagerLevelOf(manager), accuracy);
}

engine::BigInteger IncomeObjectsModel::GetIncomePerMinute(const std::string& id) const {
  return IncomePerMinute(Databases::Infrastructure(), GetStateLight(id),
                         VARN::GlobalSettings::ProjectAccuracy());
}

engine::BigInteger IncomeObjectsModel::GetBuiltIncomePerMinute() const {
  const InfrastructureDb& db = Databases::Infrastructure();
  const int32_t accuracy = VARN::GlobalSettings::ProjectAccuracy();
  engine::BigInteger sum;
  for (const auto& object : State.Objects)
    if (object.Level > 0) sum += IncomePerMinute(db, object, accuracy);
  return sum;
}

bool IncomeObjectsModel::Upgrade(const std::string& id) {
  const ObjectState state = GetStateFull(id);
  // Spend stands last in the chain, so an unknown id or an object at the level limit is refused
  // before money moves.
  if (!state.Data || state.Level >= EconomyLimits::MAX_LEVEL ||
      !Spend(state.Data->IncomeUpgradeCost))
    return false;
  // Looked up after the payment, not before, so the pointer is fresh when the level is raised.
  ObjectState* object = Find(id);
  if (object == nullptr) {
    // A locked object enters at level 0 and is raised to 1 below, so one purchase unlocks and
    // builds it. IncomeObjectUnlocked is not raised on this path.
    Unlock(id);
    object = Find(id);
  }
  object->Level += 1;
  // Listeners may unlock or upgrade in turn; `object` is not used past this point.
  Triggers::Process(Trigger::IncomeObjectUpgraded, TriggerGroup::Model, id);
  CheckUnlockIncomeObjects();
  return true;
}

bool IncomeObjectsModel::UpgradeSpeed(const std::string& id) {
  // A locked id has speed level 0 in its light state and no entry to raise, so it is turned away
  // before a price is worked out.
  if (Find(id) == nullptr) return false;
  const ObjectState state = GetStateWithUpgradeSpeedData(id);
  // At the shortest cycle a further level changes nothing, so it is not sold.
  if (!state.Data || state.Data->IsMaxSpeed || !Spend(state.Data->SpeedUpgradeCost)) return false;
  Find(id)->LevelSpeed += 1;
  Triggers::Process(Trigger::IncomeObjectUpgradedSpeed, TriggerGroup::Model, id);
  return true;
}

// Doesn't look for an existing entry; callers make sure the id is still locked, or it would be
// listed twice. The push may move the whole vector, so earlier pointers from Find end here.
ObjectState IncomeObjectsModel::Unlock(const std::string& id) {
  State.Objects.push_back(ObjectState{id, 0, 1, std::nullopt});
  return State.Objects.back().Clone();
}

void IncomeObjectsModel::UnlockStartIncomeObjects() {
  if (!State.Objects.empty()) return;
  for (const auto& object : Databases::Infrastructure().GetIncomeObjects())
    if (object.UnlockConditions.empty()) Unlock(object.Id);
}

// An empty list holds, so an object without conditions that content adds to an existing game is
// unlocked by the next check.
bool IncomeObjectsModel::ConditionsHold(const std::vector<UnlockCondition>& conditions) const {
  // Only income levels can open an income object; conditions of the other kinds never hold.
  return std::all_of(conditions.begin(), conditions.end(), [this](const UnlockCondition& c) {
    // A locked object counts as level 0. A condition of 5 on \"A\" fails at level 4 and holds from
    // 5 on.
    return c.UnlockConditionType == UnlockConditionType::IncomeObjectLevel &&
           GetStateLight(c.Name).Level >= c.Value;
  });
}

void IncomeObjectsModel::CheckUnlockIncomeObjects() {
  const InfrastructureDb& db = Databases::Infrastructure();
  for (const auto& object : db.GetIncomeObjects()) {
    // Tested anew at each step, because a listener of the trigger below may upgrade something and
    // run this whole check inside the loop; what it unlocked is then skipped. A fresh unlock has
    // level 0, so it can't meet another object's condition of 1 or more, and one pass is enough.
    if (IsUnlocked(object.Id) || !ConditionsHold(object.UnlockConditions)) continue;
    Unlock(object.Id);
    Triggers::Process(Trigger::IncomeObjectUnlocked, TriggerGroup::Model, object.Id);
  }
}

std::vector<std::string> IncomeObjectsModel::GetBuiltObjects() const {
  std::vector<std::string> built;
  for (const auto& object : State.Objects)
    if (object.Level > 0) built.push_back(object.Id);
  return built;
}

std::vector<std::string> IncomeObjectsModel::BuiltNeighbours(const std::string& id) const {
  std::vector<std::string> built;
  const InfrastructureDb& db = Databases::Infrastructure();
  const IncomeObject* self = db.GetIncomeObject(id);
  // An unknown id has no group and so no neighbours; the callers then return the id itself.
  if (self == nullptr) return built;
  for (const IncomeObject* object : db.GetIncomeObjects(self->Group))
    if (IsBuilt(object->Id)) built.push_back(object->Id);
  return built;
}

// Steps through the built objects of the group as a ring: with A, B and C built, the right of B is
// C and the right of C is A. With fewer than two there is nowhere to go and the id comes back.
std::string IncomeObjectsModel::GetObjectOnRight(const std::string& id) const {
  const std::vector<std::string> built = BuiltNeighbours(id);
  if (built.size() < 2) return id;
  auto at = std::find(built.begin(), built.end(), id);
  // An id that is not built itself is missing from the list and leads to the first one.
  if (at == built.end() || std::next(at) == built.end()) return built.front();
  return *std::next(at);
}

std::string IncomeObjectsModel::GetObjectOnLeft(const std::string& id) const {
  const std::vector<std::string> built = BuiltNeighbours(id);
  if (built.size() < 2) return id;
  auto at = std::find(built.begin(), built.end(), id);
  // The mirror case: the left of A is C, and an id not in the list leads to the last one.
  if (at == built.end() || at == built.begin()) return built.back();
  return *std::prev(at);
}

void IncomeObjectsModel::SaveTime() {
  // Never back: with the clock set back the stamp stays at the later time, so setting the clock
  // forward again does not pay the same hours a second time.
  State.LastTimeInGame = std::max(State.LastTimeInGame, engine::WallClock::Now());
}

// With the stamp at 12:00 and the clock set back to 10:00 this is minus two hours, which
// SetOfflineIncome counts as none; at 12:30 it is thirty minutes again.
int64_t IncomeObjectsModel::GetTimeLeft() const {
  return engine::WallClock::TicksBetween(State.LastTimeInGame, engine::WallClock::Now());
}

}  // namespace FENK
