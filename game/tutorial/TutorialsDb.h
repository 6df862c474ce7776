#pragma once
#include <string>
#include <vector>

#include "framework/core/root/VarnDataAsset.h"
#include "framework/core/triggers/Trigger.h"

namespace FENK {

// The tutorials of the game, from "Databases/Tutorials", in the order the unlock check walks
// them. Each record's id also names its tutorial class.
class TutorialsDb : public VARN::VarnDataAsset {
 public:
  static constexpr const char* RESOURCE_PATH = "Databases/Tutorials";

  // The trigger (and its argument) that moves a tutorial to this step; step 0 begins it.
  struct StepData {
    VARN::Trigger TriggerType = VARN::Trigger::Empty;
    std::string Name;

    template <class V>
    void Fields(V& v) {
      v("TriggerType", TriggerType);
      v("Name", Name);
    }
  };

  struct TutorialData {
    std::string Id;
    // Ids of the tutorials that must all be completed first.
    std::vector<std::string> UnlockConditions;
    std::vector<StepData> Steps;

    template <class V>
    void Fields(V& v) {
      v("Id", Id);
      v("UnlockConditions", UnlockConditions);
      v("Steps", Steps);
    }
  };

  std::vector<TutorialData> Tutorials;

  const TutorialData* Get(const std::string& id) const;

  // Names the tutorial (and step) of the first problem: an empty or repeated id, no steps, a
  // trigger the game does not have, a prerequisite that does not exist or that waits on the
  // tutorial itself (directly or round a cycle).
  bool Validate(std::string& error) const;
  // Every problem, one line each, in the same words.
  std::vector<std::string> Problems() const;

  template <class V>
  void Fields(V& v) {
    v("Tutorials", Tutorials);
  }
};

}  // namespace FENK
