/*
 * Looks tutorials up by id and checks the asset for records that could not begin, advance or
 * unlock. Problems goes over Tutorials three times: first each record on its own while indexing it
 * by id, then every prerequisite against that index, then a depth-first walk along the
 * prerequisites to find cycles. Validate runs the same passes and hands out only the first line
 * found.
 */
#include "game/tutorial/TutorialsDb.h"

#include <functional>
#include <map>
#include <set>

namespace FENK {
namespace {

// A value outside the listed enumerators matches no case and falls through to false. A new trigger
// must be listed here too, or Problems reports each step that uses it.
bool IsKnownTrigger(VARN::Trigger trigger) {
  using VARN::Trigger;
  switch (trigger) {
    case Trigger::Empty:
    case Trigger::WindowShow:
    case Trigger::WindowShown:
    case Trigger::WindowClosed:
    case Trigger::WindowShowStarted:
    case Trigger::WindowAllClosed:
    case Trigger::WindowCloseStarted:
    case Trigger::TutorialChangeState:
    case Trigger::TutorialCompleted:
    case Trigger::TutorialHide:
    case Trigger::HubSceneOpen:
    case Trigger::ViewEventAdded:
    case Trigger::QueueViewEventsEnded:
    case Trigger::TransportUnitUpgraded:
    case Trigger::ManagerUpgraded:
    case Trigger::TransportUnitUnlocked:
    case Trigger::ManagerCardsAdded:
    case Trigger::IncomeObjectUpgraded:
    case Trigger::IncomeObjectUpgradedSpeed:
    case Trigger::IncomeObjectUnlocked:
    case Trigger::SoftCurrencyChanged:
    case Trigger::HardCurrencyChanged:
    case Trigger::CoinsChanged:
    case Trigger::TokensChanged:
      return true;
  }
  return false;
}

std::string Named(const std::string& id) { return "tutorial \"" + id + "\""; }

}  // namespace

const TutorialsDb::TutorialData* TutorialsDb::Get(const std::string& id) const {
  for (const auto& tutorial : Tutorials)
    if (tutorial.Id == id) return &tutorial;
  return nullptr;
}

bool TutorialsDb::Validate(std::string& error) const {
  std::vector<std::string> problems = Problems();
  if (problems.empty()) return true;
  error = problems.front();
  return false;
}

std::vector<std::string> TutorialsDb::Problems() const {
  std::vector<std::string> problems;
  // Holds pointers into Tutorials, which stay valid because nothing here changes the vector. For a
  // repeated id the first record is kept, so the cycle walk follows that one's prerequisites.
  std::map<std::string, const TutorialData*> byId;
  for (size_t i = 0; i < Tutorials.size(); ++i) {
    const TutorialData& t = Tutorials[i];
    if (t.Id.empty()) {
      // With no id to name it by, the record is reported by its index and left out of byId.
      problems.push_back("tutorial " + std::to_string(i) + ", field Id: empty");
      continue;
    }
    if (!byId.emplace(t.Id, &t).second) problems.push_back(Named(t.Id) + ", field Id: used twice");
    if (t.Steps.empty()) problems.push_back(Named(t.Id) + ", field Steps: needs at least one step");
    for (size_t s = 0; s < t.Steps.size(); ++s)
      if (!IsKnownTrigger(t.Steps[s].TriggerType))
        problems.push_back(Named(t.Id) + ", step " + std::to_string(s) +
                           ", field TriggerType: unknown trigger " +
                           std::to_string(static_cast<int32_t>(t.Steps[s].TriggerType)));
  }
  for (const auto& t : Tutorials)
    for (const auto& condition : t.UnlockConditions)
      if (byId.find(condition) == byId.end())
        problems.push_back(Named(t.Id) + ", field UnlockConditions: \"" + condition +
                           "\" is not a tutorial");
  // A tutorial on a cycle of prerequisites could never unlock; each cycle is named once, by
  // the first of its tutorials in the asset.
  std::map<std::string, int> mark;  // 1 on the walk, 2 done
  std::set<std::string> reported;
  // Returns true on meeting an id that is still on the walk, leaving that id at both ends of the
  // loop in path: if A waits on B and B on A, path is A, B, A. Unknown ids end the branch quietly,
  // since the pass above has reported them.
  std::function<bool(const std::string&, std::vector<std::string>&)> walk =
      [&](const std::string& id, std::vector<std::string>& path) {
        auto found = byId.find(id);
        if (found == byId.end() || mark[id] == 2) return false;
        if (mark[id] == 1) {
          path.push_back(id);
          return true;
        }
        mark[id] = 1;
        path.push_back(id);
        for (const auto& next : found->second->UnlockConditions)
          if (walk(next, path)) return true;
        path.pop_back();
        mark[id] = 2;
        return false;
      };
  for (const auto& t : Tutorials) {
    if (mark[t.Id] == 2 || t.Id.empty()) continue;
    std::vector<std::string> path;
    if (!walk(t.Id, path)) continue;
    // The walk may enter a loop from outside it. For the path X, A, B, A the loop starts at A, so
    // X is left out and the text reads "A -> B -> A".
    const std::string& loopStart = path.back();
    std::string cycle;
    bool inLoop = false;
    for (const auto& id : path) {
      if (id == loopStart) inLoop = true;
      if (inLoop) cycle += (cycle.empty() ? "" : " -> ") + id;
    }
    if (reported.insert(loopStart).second)
      problems.push_back(Named(loopStart) + ", field UnlockConditions: waits on itself (" + cycle +
                         ")");
    // A successful walk leaves its ids marked 1; a later walk that reached one would take it for a
    // new cycle, so they are closed here.
    for (const auto& id : path) mark[id] = 2;
  }
  return problems;
}

}  // namespace FENK
