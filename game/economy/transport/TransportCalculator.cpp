/*
 * Turns a transport's table rows and two levels into a filled TransportUnitData. A simple line
 * takes capacity and price from its upgrade rows, while other lines start from StartCapacity and
 * grow through their manager. Speed passes through CapSpeed after its last change on each path.
 * The shorter Full only adds the project's accuracy and FullById only adds the database lookups,
 * so one overload holds the whole calculation.
 */
#include "game/economy/transport/TransportCalculator.h"

#include <algorithm>

#include "framework/core/root/GlobalSettings.h"
#include "game/economy/LevelPowers.h"
#include "game/economy/managers/ManagerEffects.h"

namespace FENK {
namespace {

// The capacity of the last row at or below `level` that carries one; 0 when none does.
int32_t CapacityAt(const Transport& transport, int32_t level) {
  // Searching from the back relies on the rows being in ascending level order. With capacity 10 at
  // level 1 and 20 at level 5, level 4 passes over the second row and gives 10.
  for (auto row = transport.Upgrades.rbegin(); row != transport.Upgrades.rend(); ++row)
    if (row->Level <= level && row->Capacity() > 0) return row->Capacity();
  return 0;
}

int32_t LastCapacity(const Transport& transport) {
  for (auto row = transport.Upgrades.rbegin(); row != transport.Upgrades.rend(); ++row)
    if (row->Capacity() > 0) return row->Capacity();
  return 0;
}

void CapSpeed(TransportUnitData& data) {
  // A speed of exactly MAX_SPEED already counts as the maximum: 130 is cut to 100 with the flag
  // set, 99.5 stays as it is.
  data.IsMaxSpeed = !(data.Speed < TransportCalculator::MAX_SPEED);
  if (data.IsMaxSpeed) data.Speed = TransportCalculator::MAX_SPEED;
}

}  // namespace

TransportUnitData TransportCalculator::Full(const Transport& transport, const Manager* manager,
                                            int32_t level, int32_t managerLevel, int32_t accuracy) {
  TransportUnitData data;
  data.Type = transport.TransportType;
  // Levels 0 to 2 share one speed: a truck is hired at level 1 and its first purchase does not
  // make it faster.
  data.Speed =
      transport.StartSpeed + transport.StepSpeed * static_cast<float>(std::max(1, level - 1));

  if (transport.TransportType == TransportType::Simple) {
    CapSpeed(data);
    // Level 0 reads as level 1, so a line not hired yet reports the capacity it gets on hiring.
    data.CurrentCapacity = CapacityAt(transport, std::max(1, level));
    data.MaxCapacity = LastCapacity(transport);
    data.IsMaxLevel = level >= 1 && data.IsMaxSpeed && data.CurrentCapacity >= data.MaxCapacity;
    if (data.IsMaxLevel) return data;
    // Row and power both use the level being bought: at level 3 this is the price of level 4.
    if (const UpgradeTransport* row = transport.GetRow(level + 1)) {
      data.UpgradeCost = LevelPowers::PowWithProjectAccuracy(
          row->Base.Value(), static_cast<double>(row->Increment), level + 1, accuracy);
    }
    return data;
  }

  data.CurrentCapacity = data.MaxCapacity = transport.StartCapacity;
  if (manager == nullptr) {
    CapSpeed(data);
    return data;
  }
  data.MaxCapacity = ManagerEffects::MaxCapacity(*manager, transport.StartCapacity);
  if (managerLevel > 0) {
    data.CurrentCapacity =
        ManagerEffects::CurrentCapacity(*manager, managerLevel, transport.StartCapacity);
    data.Speed = ManagerEffects::ApplyTransportSpeed(data.Speed, manager, managerLevel);
  }
  // Comes after the manager's boost; capped earlier, the boost could lift the speed past MAX_SPEED
  // again.
  CapSpeed(data);
  return data;
}

TransportUnitData TransportCalculator::Full(const Transport& transport, const Manager* manager,
                                            int32_t level, int32_t managerLevel) {
  return Full(transport, manager, level, managerLevel, VARN::GlobalSettings::ProjectAccuracy());
}

std::optional<TransportUnitData> TransportCalculator::FullById(const InfrastructureDb& db,
                                                               const std::string& id, int32_t level,
                                                               int32_t managerLevel,
                                                               int32_t accuracy) {
  const Transport* transport = db.GetTransport(id);
  if (transport == nullptr) return std::nullopt;
  return Full(*transport, db.GetManagerByObjectId(id), level, managerLevel, accuracy);
}

}  // namespace FENK
