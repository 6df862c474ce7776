#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "game/economy/database/InfrastructureDb.h"
#include "game/economy/database/Manager.h"
#include "game/economy/database/Transport.h"
#include "game/economy/transport/TransportUnitData.h"

namespace FENK {

// A transport's derived values from its tables and levels alone, with no scene and no saved
// state: the model's copies and the designer's tables both come from here. Exact; any thread.
class TransportCalculator {
 public:
  // The fastest any line drives, in the economy's units (30 world units a second on the map).
  // At about twice this the hub's trucks begin to drive past the storages they stop at, and a
  // truck moving further than a third of its length per frame no longer reads as driving.
  static constexpr float MAX_SPEED = 100.0f;

  // The full state of `transport` at `level` (0 = unlocked, not hired), with `manager` (null =
  // none) at `managerLevel` (0 = not hired), in fixed point of `accuracy`. This is what the
  // game's GetStateFull holds for those levels. The manager matters to managed transports only.
  static TransportUnitData Full(const Transport& transport, const Manager* manager, int32_t level,
                                int32_t managerLevel, int32_t accuracy);
  // The same in the project's accuracy.
  static TransportUnitData Full(const Transport& transport, const Manager* manager, int32_t level,
                                int32_t managerLevel);
  // The same for the transport `id` of `db` and its manager as the game finds it; nothing for an
  // id the database does not know.
  static std::optional<TransportUnitData> FullById(const InfrastructureDb& db,
                                                   const std::string& id, int32_t level,
                                                   int32_t managerLevel, int32_t accuracy);
};

}  // namespace FENK
