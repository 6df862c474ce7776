#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math/BigInteger.h"
#include "framework/core/save/SaveComponent.h"
#include "game/economy/IdIndex.h"
#include "game/economy/database/InfrastructureDb.h"
#include "game/economy/income/IIncomeObjects.h"
#include "game/economy/income/IncomeObjectsState.h"

namespace FENK {

// The income objects' unlocking and levels, saved under "income_objects". Purchases spend
// through Game::Player; a hired manager (Game::Managers) multiplies the income.
class IncomeObjectsModel : public VARN::SaveComponent<IncomeObjectsState>, public IIncomeObjects {
 public:
  static constexpr const char* COMPONENT_NAME = "income_objects";

  // Subscribes to saving, loads the record and, in a new game, unlocks the start objects.
  void Init();

  bool IsUnlocked(const std::string& id) const override;
  bool IsBuilt(const std::string& id) const override;
  std::string GetObjectOnRight(const std::string& id) const override;
  std::string GetObjectOnLeft(const std::string& id) const override;
  ObjectState GetStateLight(const std::string& id) const override;
  ObjectState GetStateWithUpgradeSpeedData(const std::string& id) const override;
  ObjectState GetStateFull(const std::string& id) const override;

  // `Data.Income` of the full state without the rest of it; 0 for an id the database does
  // not know.
  engine::BigInteger GetIncomePerMinute(const std::string& id) const;
  // The same summed over the built objects.
  engine::BigInteger GetBuiltIncomePerMinute() const;

  // Buys the next income level (the first one builds the object, unlocking it if need be),
  // raises IncomeObjectUpgraded, then unlocks what the new level opens. False, with nothing
  // changed, for an unknown id or when the player cannot pay.
  bool Upgrade(const std::string& id);
  // Buys the next speed level and raises IncomeObjectUpgradedSpeed. Refused before anything is
  // spent for an object that is not unlocked or is at its shortest cycle already.
  bool UpgradeSpeed(const std::string& id);
  // Appends an entry at level 0, speed level 1; raises nothing.
  ObjectState Unlock(const std::string& id);
  // Only in a new game (no entries): every object without conditions, in database order.
  void UnlockStartIncomeObjects();
  // Unlocks, in database order, every locked object whose conditions now hold, raising
  // IncomeObjectUnlocked for each before looking at the next.
  void CheckUnlockIncomeObjects();
  // Ids of the built objects, in the order of unlocking.
  std::vector<std::string> GetBuiltObjects() const;

  // Stamps the offline-income clock with now, unless the stamp is later (the clock was set back).
  void SaveTime();
  // Ticks from the stamp to now (negative when the clock was set back).
  int64_t GetTimeLeft() const;
  int32_t GetMaxTimeOfflineIncome() const { return State.MaxTimeOfflineIncome; }
  int64_t GetDoubleIncomeEndsAt() const { return State.DoubleIncomeEndsAt; }
  void SetDoubleIncomeEndsAt(int64_t ticks) { State.DoubleIncomeEndsAt = ticks; }
  int64_t GetLastTimeInGame() const { return State.LastTimeInGame; }
  void UpgradeOfflineTime(int32_t newTimeInMinutes) {
    State.MaxTimeOfflineIncome = newTimeInMinutes;
  }

  std::string ComponentName() const override { return COMPONENT_NAME; }
  IncomeObjectsState CreateDefaultState() override { return IncomeObjectsState::Default(); }
  // The stamp is saved as the moment of the save, so time spent playing is never paid again
  // as offline income after a restart.
  void PrepareForSave() override { SaveTime(); }

 protected:
  bool AcceptLoadedState(const IncomeObjectsState& state, std::string& why) override;
  void RepairLoadedState(IncomeObjectsState& state, std::vector<std::string>& repairs) override;

 private:
  engine::BigInteger IncomePerMinute(const InfrastructureDb& db, const ObjectState& state,
                                     int32_t accuracy) const;
  ObjectState* Find(const std::string& id);
  const ObjectState* Find(const std::string& id) const;
  bool ConditionsHold(const std::vector<UnlockCondition>& conditions) const;
  // The built objects of the group of `id`, in database order.
  std::vector<std::string> BuiltNeighbours(const std::string& id) const;
  IdIndex<ObjectState> _index;
  // The derived data of each object at the levels it was last asked for: a pure function of
  // the database row and the levels, asked for again and again by windows and price buttons
  // (a refresh of every object), and costly at high levels. Dropped with the database.
  struct DerivedData {
    std::string id;  // whose it is, to find it again when the objects' positions change
    const IncomeObject* object = nullptr;  // its rows, found again when the content changes
    const Manager* manager = nullptr;
    uint64_t generation = 0;
    bool computed = false;
    int32_t level = 0, levelSpeed = 0, managerLevel = 0, accuracy = 0;
    ObjectStateData data;
  };
  // The unlocked objects' by their position in State.Objects (as the index has it: a
  // refresh of a thousand objects then makes one look-up each, not two), the others' by id.
  DerivedData& Derived(const std::string& id, const ObjectState* record) const;
  mutable std::vector<DerivedData> _derivedAt;
  mutable uint64_t _derivedEpoch = 0;
  mutable std::unordered_map<std::string, DerivedData> _derived;
  static constexpr size_t MAX_DERIVED = 16384;
};

}  // namespace FENK
