#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/save/SaveComponent.h"
#include "game/economy/IdIndex.h"
#include "game/economy/storages/IStorages.h"
#include "game/economy/storages/StoragesState.h"

namespace FENK {

// The barrel counts of the hub's storages, saved under "storages". Capacities are not kept
// here: they come from the database or the storage's transport.
class StoragesModel : public VARN::SaveComponent<StoragesState>, public IStorages {
 public:
  static constexpr const char* COMPONENT_NAME = "storages";

  // Subscribes to saving and loads the record; call once.
  void Init() { Initialize(); }

  int32_t GetCargoCount(const std::string& id) const override;
  // Sets the count, appending a record for a new id; raises nothing. A negative count is
  // refused and one above the storage's known capacity is kept at the capacity (both logged
  // with the id): a saved count is what the next session spawns as barrels.
  void SetCargoCount(const std::string& id, int32_t count);
  // The database's capacity, else the capacity of the hired transport whose truck bed the id
  // names; nothing when neither knows the id.
  static std::optional<int32_t> KnownCapacity(const std::string& id);
  // The transport a truck bed's save id belongs to: a line's first truck saves its bed under
  // the line's id, its further trucks under the id + "#" + their number ("tanker_truck#2").
  // Empty for anything else.
  static std::string BedLine(const std::string& id);

  std::string ComponentName() const override { return COMPONENT_NAME; }
  StoragesState CreateDefaultState() override { return {}; }

 protected:
  // A count outside a storage's room (negative included) is the scene storage's to clamp and
  // name when it reads its count, so it is not refused here.
  void RepairLoadedState(StoragesState& state, std::vector<std::string>& repairs) override;

 private:
  IdIndex<Storages::Storage> _index;
};

}  // namespace FENK
