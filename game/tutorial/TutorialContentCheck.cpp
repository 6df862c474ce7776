/*
 * Walks the tutorials table, creates each record's class through the factory and lets that class
 * judge its own record. The answers come back as lines prefixed with the resource and the
 * tutorial.
 */
#include "game/tutorial/TutorialContentCheck.h"

#include "game/economy/database/Databases.h"
#include "game/tutorial/BaseTutorial.h"
#include "game/tutorial/TutorialFactory.h"

namespace FENK::Tutorial {

std::vector<std::string> TutorialContentCheck::Problems() {
  std::vector<std::string> problems;
  if (!Databases::IsValid<TutorialsDb>()) return problems;  // named by the databases' check
  const std::string where = "resource \"" + std::string(TutorialsDb::RESOURCE_PATH) + "\": ";
  for (const auto& record : Databases::Get<TutorialsDb>().Tutorials) {
    const std::string named = where + "tutorial \"" + record.Id + "\"";
    // A fresh instance that is never begun; it lives only for this turn of the loop, so the check
    // leaves running tutorials alone.
    std::unique_ptr<BaseTutorial> tutorial = TutorialFactory::CreateForRecord(record.Id);
    if (tutorial == nullptr) {
      problems.push_back(named + ": no class " + TutorialFactory::NAMESPACE + record.Id);
      continue;
    }
    for (const auto& problem : tutorial->CheckRecord(record))
      problems.push_back(named + ", " + problem);
  }
  return problems;
}

}  // namespace FENK::Tutorial
