#pragma once
#include <cstdint>

#include "engine/math/BigInteger.h"
#include "game/economy/database/Transport.h"

namespace FENK {

// A transport's derived values at its level; computed for copies, never saved.
struct TransportUnitData {
  TransportType Type = TransportType::Simple;
  float Speed = 0;              // driving speed, before the truck's own scale
  bool IsMaxSpeed = false;      // at TransportCalculator::MAX_SPEED: further levels drive no faster
  int32_t CurrentCapacity = 0;  // barrels carried now
  int32_t MaxCapacity = 0;      // barrels carried at its best
  // Hired, at top speed and with the fullest bed: a further level would buy nothing.
  bool IsMaxLevel = false;
  // Fixed-point price of the next level; 0 for managed transports, which grow by
  // their manager, and at the last useful level.
  engine::BigInteger UpgradeCost;
};

}  // namespace FENK
