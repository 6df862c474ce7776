/*
 * Checks the milestone table in two passes. Validate looks at the records alone and stops at the
 * first fault, while CheckAgainst looks up their ids in the infrastructure and gathers every
 * unknown one. Both name a record through Record, by its index as well as its building, so that a
 * record with an empty id can still be found.
 */
#include "game/economy/milestones/MilestonesDb.h"

#include <set>
#include <utility>

#include "game/economy/EconomyLimits.h"
#include "game/economy/database/InfrastructureDb.h"

namespace FENK {

namespace {
std::string Record(size_t i, const Milestone& milestone) {
  return "Milestones[" + std::to_string(i) + "] (\"" + milestone.ObjectId + "\" at " +
         std::to_string(milestone.Level) + ")";
}
}  // namespace

bool MilestonesDb::Validate(std::string& error) const {
  std::set<std::pair<std::string, int32_t>> seen;
  for (size_t i = 0; i < Milestones.size(); ++i) {
    const Milestone& milestone = Milestones[i];
    const std::string record = Record(i, milestone);
    if (milestone.ObjectId.empty()) {
      error = record + ".ObjectId: must name a building";
      return false;
    }
    // Level 1 is the floor because the one-building TakeDue reports level 0 for other buildings,
    // and AcceptLoadedState refuses a save holding a paid level below 1.
    if (milestone.Level < 1 || milestone.Level > EconomyLimits::MAX_LEVEL) {
      error = record + ".Level: must be from 1 to " + std::to_string(EconomyLimits::MAX_LEVEL);
      return false;
    }
    if (milestone.Coins < 0) {
      error = record + ".Coins: must not be negative";
      return false;
    }
    // The same manager may be listed twice in one milestone; Milestone::Sum then adds the counts
    // up.
    for (size_t j = 0; j < milestone.Cards.size(); ++j) {
      const ManagerCards& cards = milestone.Cards[j];
      const std::string field = record + ".Cards[" + std::to_string(j) + "]";
      if (cards.ManagerId.empty()) {
        error = field + ".ManagerId: must name a manager";
        return false;
      }
      if (cards.Count < 1) {
        error = field + ".Count: must be at least 1";
        return false;
      }
    }
    // emplace gives false when the pair is already there; payment is recorded by building and
    // level, so one record would cover both rewards.
    if (!seen.emplace(milestone.ObjectId, milestone.Level).second) {
      error = record + ": a second milestone of the same building and level would never pay";
      return false;
    }
  }
  return true;
}

std::vector<std::string> MilestonesDb::CheckAgainst(const InfrastructureDb& infrastructure) const {
  std::vector<std::string> problems;
  auto add = [&](const std::string& what) {
    problems.push_back("resource \"" + std::string(RESOURCE_PATH) + "\": " + what);
  };
  for (size_t i = 0; i < Milestones.size(); ++i) {
    const Milestone& milestone = Milestones[i];
    if (infrastructure.GetIncomeObject(milestone.ObjectId) == nullptr)
      add(Record(i, milestone) + ".ObjectId: no such income object");
    for (size_t j = 0; j < milestone.Cards.size(); ++j)
      if (infrastructure.GetManager(milestone.Cards[j].ManagerId) == nullptr)
        add(Record(i, milestone) + ".Cards[" + std::to_string(j) + "].ManagerId: no manager \"" +
            milestone.Cards[j].ManagerId + "\"");
  }
  return problems;
}

}  // namespace FENK
