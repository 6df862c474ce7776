#pragma once
#include <cstdint>

#include "engine/math/BigInteger.h"
#include "game/economy/database/Transport.h"

namespace FENK {

// A transport's derived values at its level; computed for copies, never saved.
struct TransportUnitData {
  TransportType Type = TransportType::Simple;
  float Speed = 0;              // driving speed, before the truck's own scale
  int32_t CurrentCapacity = 0;  // barrels carried now
  int32_t MaxCapacity = 0;      // barrels carried at its best
  // Fixed-point price of the next level; 0 for managed transports, which grow by their manager.
  engine::BigInteger UpgradeCost;
};

}  // namespace FENK
