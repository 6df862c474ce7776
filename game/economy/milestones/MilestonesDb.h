#pragma once
#include <string>
#include <vector>

#include "framework/core/root/VarnDataAsset.h"
#include "game/economy/milestones/Milestone.h"

namespace FENK {

class InfrastructureDb;

// The milestone rewards of the buildings, from "Databases/Milestones": the only source of
// manager cards in play and, with the start balance, of coins for players who never pay.
class MilestonesDb : public VARN::VarnDataAsset {
 public:
  static constexpr const char* RESOURCE_PATH = "Databases/Milestones";

  std::vector<Milestone> Milestones;

  template <class V>
  void Fields(V& v) {
    v("Milestones", Milestones);
  }

  // Levels from 1 on, counts and coins not negative, one milestone per building and level.
  bool Validate(std::string& error) const;
  // Ids that the infrastructure does not know; one line per problem.
  std::vector<std::string> CheckAgainst(const InfrastructureDb& infrastructure) const;
};

}  // namespace FENK
