#pragma once
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/core/save/SaveComponent.h"
#include "framework/core/triggers/Triggers.h"
#include "game/tutorial/ITutorial.h"
#include "game/tutorial/TutorialState.h"
#include "game/tutorial/TutorialsDb.h"

namespace FENK {

// Which tutorials are open, begun and done; saved under "tutorial" (the completed ids only:
// the open ones are rebuilt from them on every Init). Begins a tutorial on the trigger of its
// first step, advances it on the trigger of its next one and completes it on
// TutorialCompleted at its last step. Draws nothing: the view listens to OnShow and OnHide.
class TutorialModel : public VARN::SaveComponent<Tutorial::TutorialState>, public ITutorial {
 public:
  static constexpr const char* COMPONENT_NAME = "tutorial";

  TutorialModel();
  ~TutorialModel() override;

  // Loads the record and unlocks what it allows; call once, then Start.
  void Init();
  // Listens to every trigger of the bus.
  void Start();

  BaseTutorial* GetStartedTutorial() const override;
  bool IsTutorialCompleted(const std::string& id) const override;
  void PrematurelyCompleted(const std::string& id) override;
  void CompleteTutorialFromCheater(const std::string& tutorialId) override;
  // The player's skip: ends the tutorial as the debug completion does, and also records the
  // tutorials that would begin right after it (those that wait only on what is now done and
  // begin on the state change), so a skipped introduction does not come back piece by piece.
  void Skip(const std::string& tutorialId) override;

  const std::vector<std::unique_ptr<BaseTutorial>>& UnlockedTutorials() const {
    return _unlockedTutorials;
  }
  const std::vector<std::string>& CompletedTutorials() const { return State.CompletedTutorials; }
  // Frees the tutorial objects that ended; their callbacks may still have been on the stack
  // when they ended. The owner calls this once a frame.
  void ReleaseEnded();

  std::string ComponentName() const override { return COMPONENT_NAME; }
  Tutorial::TutorialState CreateDefaultState() override { return {}; }
  void PrepareClearComponent() override;
  void ResetStateComponent() override;

 protected:
  void RepairLoadedState(Tutorial::TutorialState& state,
                         std::vector<std::string>& repairs) override;

 private:
  void OnTrigger(VARN::Trigger trigger, const VARN::TriggerArgs& args);
  void CheckUnlock();
  void Complete();
  void Remove(BaseTutorial* tutorial);
  void AddCompleted(const std::string& id);
  bool IsUnlocked(const std::string& id) const;

  std::vector<std::unique_ptr<BaseTutorial>> _unlockedTutorials;
  std::vector<std::unique_ptr<BaseTutorial>> _ended;
  std::set<std::string> _missingClasses;  // logged once each
  bool _listening = false;
};

}  // namespace FENK
