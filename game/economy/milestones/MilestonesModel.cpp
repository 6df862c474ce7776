/*
 * Keeps the record of which building levels have had their rewards paid and hands out those newly
 * due. Loading runs through Init, where AcceptLoadedState refuses bad levels and RepairLoadedState
 * leaves one sorted entry per building. TakeDue then compares building levels with the record and
 * marks each reward before returning it.
 */
#include "game/economy/milestones/MilestonesModel.h"

#include <algorithm>

#include "game/economy/milestones/MilestonesDb.h"

namespace FENK {

void MilestonesModel::Init() {
  auto* store = VARN::SaveDB::Store();
  // Asked before Initialize, because a refused text is set aside during the load and could no
  // longer be told from a missing one.
  const bool present = store != nullptr && store->GetString(COMPONENT_NAME).has_value();
  _accepted = false;
  Initialize();
  // A text that did not parse, or that AcceptLoadedState refused, was set aside by the load.
  _loaded = !present ? Record::Missing : _accepted ? Record::Read : Record::Unreadable;
}

bool MilestonesModel::AcceptLoadedState(const MilestonesState& state, std::string& why) {
  for (size_t i = 0; i < state.Paid.size(); ++i)
    for (int32_t level : state.Paid[i].Levels)
      if (level < 1) {
        why = "Paid[" + std::to_string(i) + "] (\"" + state.Paid[i].ObjectId + "\"): level " +
              std::to_string(level) + " is below 1";
        return false;
      }
  _accepted = true;
  return true;
}

void MilestonesModel::RepairLoadedState(MilestonesState& state, std::vector<std::string>& repairs) {
  // Two entries of one building are joined rather than one dropped: either may hold a paid level,
  // and forgetting one would pay it again.
  std::vector<PaidMilestones> kept;
  for (PaidMilestones& entry : state.Paid) {
    auto same = std::find_if(kept.begin(), kept.end(),
                             [&](const PaidMilestones& k) { return k.ObjectId == entry.ObjectId; });
    if (same != kept.end()) {
      repairs.push_back("joined a second entry of \"" + entry.ObjectId + "\"");
      same->Levels.insert(same->Levels.end(), entry.Levels.begin(), entry.Levels.end());
    } else {
      kept.push_back(std::move(entry));
    }
  }
  for (PaidMilestones& entry : kept) {
    // unique removes only neighbouring equals, hence the sort: levels 3, 1 joined with 3, 5 become
    // 1, 3, 5.
    std::sort(entry.Levels.begin(), entry.Levels.end());
    entry.Levels.erase(std::unique(entry.Levels.begin(), entry.Levels.end()), entry.Levels.end());
  }
  state.Paid = std::move(kept);
}

// Stops at the first entry of the building, so it relies on there being just one, which the repair
// and MarkPaid both keep.
bool MilestonesModel::IsPaid(const std::string& objectId, int32_t level) const {
  for (const PaidMilestones& entry : State.Paid)
    if (entry.ObjectId == objectId)
      return std::find(entry.Levels.begin(), entry.Levels.end(), level) != entry.Levels.end();
  return false;
}

void MilestonesModel::MarkPaid(const std::string& objectId, int32_t level) {
  if (IsPaid(objectId, level)) return;
  for (PaidMilestones& entry : State.Paid)
    if (entry.ObjectId == objectId) {
      entry.Levels.push_back(level);
      return;
    }
  State.Paid.push_back(PaidMilestones{objectId, {level}});
}

std::vector<Milestone> MilestonesModel::TakeDue(
    const MilestonesDb& db, const std::function<int32_t(const std::string&)>& levelOf) {
  std::vector<Milestone> due;
  // A jump past several levels pays them all: at level 10 with 5 already recorded, milestones 5,
  // 8, 10 and 20 give 8 and 10.
  for (const Milestone& milestone : db.Milestones)
    if (levelOf(milestone.ObjectId) >= milestone.Level &&
        !IsPaid(milestone.ObjectId, milestone.Level)) {
      MarkPaid(milestone.ObjectId, milestone.Level);
      due.push_back(milestone);
    }
  return due;
}

std::vector<Milestone> MilestonesModel::TakeDue(const MilestonesDb& db, const std::string& objectId,
                                                int32_t level) {
  // Other buildings read as level 0, which is below the lowest level Validate allows, so none of
  // theirs is due.
  return TakeDue(db, [&](const std::string& id) { return id == objectId ? level : 0; });
}

}  // namespace FENK
