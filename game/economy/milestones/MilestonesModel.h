#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/core/save/SaveComponent.h"
#include "game/economy/milestones/Milestone.h"
#include "game/economy/milestones/MilestonesState.h"

namespace FENK {

class MilestonesDb;

// Which milestone rewards were paid, saved under "milestones": a reward is paid when its level
// is reached and not yet recorded, so a level reached without the upgrade hook (an older save,
// a level set another way) is still paid, and a hook that runs twice pays once.
class MilestonesModel : public VARN::SaveComponent<MilestonesState> {
 public:
  static constexpr const char* COMPONENT_NAME = "milestones";

  // How the saved record read at Init.
  enum class Record { Missing, Read, Unreadable };

  // Subscribes to saving and loads the record; call once.
  void Init();
  Record LoadedRecord() const { return _loaded; }

  bool IsPaid(const std::string& objectId, int32_t level) const;
  void MarkPaid(const std::string& objectId, int32_t level);

  // The milestones of `db` that `levelOf` (a building's income level) has reached and the record
  // does not hold, in the database's order; each is recorded as it is handed out, so the caller
  // must credit what it gets.
  std::vector<Milestone> TakeDue(const MilestonesDb& db,
                                 const std::function<int32_t(const std::string&)>& levelOf);
  // The same for one building only.
  std::vector<Milestone> TakeDue(const MilestonesDb& db, const std::string& objectId,
                                 int32_t level);

  std::string ComponentName() const override { return COMPONENT_NAME; }
  MilestonesState CreateDefaultState() override { return {}; }

 protected:
  bool AcceptLoadedState(const MilestonesState& state, std::string& why) override;
  void RepairLoadedState(MilestonesState& state, std::vector<std::string>& repairs) override;

 private:
  Record _loaded = Record::Missing;
  bool _accepted = false;
};

}  // namespace FENK
