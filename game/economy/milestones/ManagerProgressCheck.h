#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace FENK {

class InfrastructureDb;
class MilestonesDb;
struct Manager;

// Whether the managers can reach the levels the content asks of them, counting only what a
// player who never pays receives: the cards and coins of milestone rewards (of buildings that
// can be unlocked) and the coins of a new game. Cards are sold nowhere, so every manager must
// reach its top level from milestone cards; coins are also sold, so only the levels that gate
// something (speed levels, unlocks) must be paid for by the free coins, all of them together.
class ManagerProgressCheck {
 public:
  static std::vector<std::string> Problems(const InfrastructureDb& infrastructure,
                                           const MilestonesDb& milestones, int32_t startCoins);

  // Cards and coins to take `manager` from level 0 to `level` (clamped to its table).
  static int64_t CardsTo(const Manager& manager, int32_t level);
  static int64_t CoinsTo(const Manager& manager, int32_t level);
};

}  // namespace FENK
