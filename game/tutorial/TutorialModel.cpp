/*
 * Keeps the tutorials in two places: the saved list of completed ids and the live objects that are
 * open to begin. CheckUnlock creates an object once all the ids its record needs are completed;
 * OnTrigger then begins it, moves it through its steps and completes it, which unlocks the next
 * ones. Removed objects are parked in `_ended` until the controller calls ReleaseEnded, because
 * code further up the stack may still hold them.
 */
#include "game/tutorial/TutorialModel.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "game/economy/database/Databases.h"
#include "game/tutorial/BaseTutorial.h"
#include "game/tutorial/TutorialFactory.h"

namespace FENK {

using Tutorial::UI::TutorialState;
using VARN::Trigger;

TutorialModel::TutorialModel() = default;

// The trigger bus holds a plain pointer to this model, so the registration must go even when
// PrepareClearComponent was not called.
TutorialModel::~TutorialModel() {
  if (_listening)
    VARN::Triggers::Unregister(VARN::TriggerGroup::All, this, &TutorialModel::OnTrigger);
}

void TutorialModel::ReleaseEnded() { _ended.clear(); }

void TutorialModel::Init() {
  Initialize();
  // Runs after the state is in place, since it decides from the completed list what is open.
  CheckUnlock();
}

void TutorialModel::Start() {
  if (_listening) return;
  VARN::Triggers::Register(VARN::TriggerGroup::All, this, &TutorialModel::OnTrigger);
  _listening = true;
}

void TutorialModel::PrepareClearComponent() {
  if (!_listening) return;
  VARN::Triggers::Unregister(VARN::TriggerGroup::All, this, &TutorialModel::OnTrigger);
  _listening = false;
}

void TutorialModel::ResetStateComponent() {
  State = CreateDefaultState();
  CheckUnlock();
}

void TutorialModel::RepairLoadedState(Tutorial::TutorialState& state,
                                      std::vector<std::string>& repairs) {
  // A repeated id would make no difference to play; it is cut so the list stays a set.
  std::vector<std::string> unique;
  // The first mention stays and the order is kept: a, b, a becomes a, b with one repair line.
  for (const auto& id : state.CompletedTutorials) {
    if (std::find(unique.begin(), unique.end(), id) != unique.end()) {
      repairs.push_back("CompletedTutorials: \"" + id + "\" listed twice");
      continue;
    }
    unique.push_back(id);
  }
  state.CompletedTutorials = std::move(unique);
}

// The first started one in table-unlock order; it may still be waiting for its turn in the view
// event queue.
BaseTutorial* TutorialModel::GetStartedTutorial() const {
  for (const auto& tutorial : _unlockedTutorials)
    if (tutorial->State == TutorialState::Started) return tutorial.get();
  return nullptr;
}

bool TutorialModel::IsTutorialCompleted(const std::string& id) const {
  const auto& done = State.CompletedTutorials;
  return std::find(done.begin(), done.end(), id) != done.end();
}

void TutorialModel::AddCompleted(const std::string& id) {
  if (!IsTutorialCompleted(id)) State.CompletedTutorials.push_back(id);
}

// Only the record changes. An open object stays in the list, but OnTrigger will not begin it any
// more, and followers open at the next CheckUnlock.
void TutorialModel::PrematurelyCompleted(const std::string& id) { AddCompleted(id); }

bool TutorialModel::IsUnlocked(const std::string& id) const {
  return std::any_of(_unlockedTutorials.begin(), _unlockedTutorials.end(),
                     [&](const auto& t) { return t->Id == id; });
}

void TutorialModel::Remove(BaseTutorial* tutorial) {
  auto found = std::find_if(_unlockedTutorials.begin(), _unlockedTutorials.end(),
                            [&](const auto& t) { return t.get() == tutorial; });
  if (found == _unlockedTutorials.end()) return;
  // Moved instead of destroyed, so the caller's pointer stays valid until ReleaseEnded. The erase
  // below still invalidates iterators into the open list.
  _ended.push_back(std::move(*found));
  _unlockedTutorials.erase(found);
}

void TutorialModel::CompleteTutorialFromCheater(const std::string& tutorialId) {
  for (const auto& tutorial : _unlockedTutorials) {
    if (tutorial->Id != tutorialId) continue;
    BaseTutorial* found = tutorial.get();
    if (found->State == TutorialState::Started) {
      // The hide and the end of the queue event are for a started tutorial only; one that is
      // merely open has nothing on screen.
      OnHide.Invoke();
      found->End();
    }
    Remove(found);
    // Remove has changed the list being walked, so the loop must not go on.
    break;
  }
  // Done even when the tutorial was not open, so a locked one can be completed too.
  AddCompleted(tutorialId);
  CheckUnlock();
}

// Also completes the followers that would start by themselves on the very state change this skip
// causes. If B needs A, C needs B, and both begin on TutorialChangeState with no name, skipping A
// completes all three; a follower that begins on another trigger is only unlocked.
void TutorialModel::Skip(const std::string& tutorialId) {
  CompleteTutorialFromCheater(tutorialId);
  const TutorialsDb& db = Databases::Get<TutorialsDb>();
  std::set<std::string> skipped{tutorialId};
  // Repeats until a pass completes nothing, as a record may stand in the table before the one it
  // needs. Each repeat has completed at least one record, so the loop ends.
  for (bool more = true; more;) {
    more = false;
    for (const auto& record : db.Tutorials) {
      if (IsTutorialCompleted(record.Id) || record.Steps.empty()) continue;
      const auto& first = record.Steps.front();
      if (first.TriggerType != Trigger::TutorialChangeState || !first.Name.empty()) continue;
      const auto& needs = record.UnlockConditions;
      bool follows = std::any_of(needs.begin(), needs.end(),
                                 [&](const std::string& id) { return skipped.count(id) > 0; });
      bool open = std::all_of(needs.begin(), needs.end(),
                              [&](const std::string& id) { return IsTutorialCompleted(id); });
      // A follower needs at least one skipped tutorial and no unfinished one: if D needs A and X,
      // it stays while X is not done.
      if (!follows || !open) continue;
      CompleteTutorialFromCheater(record.Id);
      skipped.insert(record.Id);
      more = true;
    }
  }
}

void TutorialModel::CheckUnlock() {
  // One pass is enough, because creating a tutorial completes nothing and so cannot open another.
  for (const auto& record : Databases::Get<TutorialsDb>().Tutorials) {
    if (IsTutorialCompleted(record.Id) || IsUnlocked(record.Id)) continue;
    if (!std::all_of(record.UnlockConditions.begin(), record.UnlockConditions.end(),
                     [&](const std::string& id) { return IsTutorialCompleted(id); }))
      continue;
    std::unique_ptr<BaseTutorial> tutorial = TutorialFactory::CreateForRecord(record.Id);
    if (tutorial == nullptr) {
      // The insert succeeds once per id, so the error is logged once although this runs after each
      // completion.
      if (_missingClasses.insert(record.Id).second)
        engine::Log::Error("Tutorial \"" + record.Id + "\" has no class " +
                           TutorialFactory::NAMESPACE + record.Id + "; it is left out");
      continue;
    }
    if (record.Steps.empty()) {
      if (_missingClasses.insert(record.Id).second)
        engine::Log::Error("Tutorial \"" + record.Id + "\" has no steps; it is left out");
      continue;
    }
    tutorial->Id = record.Id;
    _unlockedTutorials.push_back(std::move(tutorial));
  }
}

void TutorialModel::OnTrigger(Trigger trigger, const VARN::TriggerArgs& args) {
  // Only the first argument counts; a trigger without arguments matches a step with an empty Name.
  const std::string argument = args.empty() ? std::string() : args.front();
  const TutorialsDb& db = Databases::Get<TutorialsDb>();

  // Begin every open tutorial whose first step this is. The list is walked on a snapshot:
  // beginning one adds a view event, whose trigger comes back here.
  bool began = false;
  std::vector<BaseTutorial*> snapshot;
  // The raw pointers survive a removal during the walk, since Remove parks the objects; the
  // IsUnlocked check then passes over the removed ones.
  for (const auto& tutorial : _unlockedTutorials) snapshot.push_back(tutorial.get());
  for (BaseTutorial* tutorial : snapshot) {
    // A tutorial recorded as done while it was open (completed early) stays done.
    if (!IsUnlocked(tutorial->Id) || tutorial->State != TutorialState::None ||
        IsTutorialCompleted(tutorial->Id))
      continue;
    const TutorialsDb::TutorialData* record = db.Get(tutorial->Id);
    if (record == nullptr || record->Steps.empty()) continue;
    const auto& first = record->Steps.front();
    if (first.TriggerType != trigger || first.Name != argument) continue;
    // Keeps this trigger from also advancing a tutorial: if steps 0 and 1 wait for the same one,
    // the second step needs it to come again.
    began = true;
    tutorial->Begin([this](BaseTutorial* t) { OnShow.Invoke(t); });
  }

  BaseTutorial* started = GetStartedTutorial();
  if (started == nullptr || began) return;
  if (trigger == Trigger::TutorialHide) {
    // Hides the step without leaving it: StepIndex stays, and the next step's trigger still moves
    // the tutorial on.
    OnHide.Invoke();
    return;
  }
  const TutorialsDb::TutorialData* record = db.Get(started->Id);
  if (record == nullptr) return;
  const int32_t last = static_cast<int32_t>(record->Steps.size()) - 1;
  // With three steps `last` is 2: at index 0 the trigger of step 1 is awaited, at index 1 that of
  // step 2, and at index 2 only TutorialCompleted counts.
  if (started->StepIndex < last) {
    const auto& next = record->Steps[static_cast<size_t>(started->StepIndex) + 1];
    if (next.TriggerType == trigger && next.Name == argument) {
      // Advanced before OnShow, as ShowStep picks its record by StepIndex; the old step is hidden
      // before the new one appears.
      started->StepIndex += 1;
      OnHide.Invoke();
      OnShow.Invoke(started);
    }
    // Before the last step TutorialCompleted does not end the tutorial; it is compared with the
    // next step like any other trigger.
    return;
  }
  if (trigger == Trigger::TutorialCompleted) {
    OnHide.Invoke();
    Complete();
  }
}

void TutorialModel::Complete() {
  BaseTutorial* started = GetStartedTutorial();
  if (started == nullptr) return;
  const std::string id = started->Id;
  started->End();
  Remove(started);
  // Recorded before CheckUnlock, which would otherwise find the followers' condition unmet and
  // could create this tutorial anew.
  AddCompleted(id);
  CheckUnlock();
}

}  // namespace FENK
