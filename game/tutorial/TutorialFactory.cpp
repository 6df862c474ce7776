/*
 * Maps full class names to functions that make the tutorial; the model and the content check both
 * create through it.
 */
#include "game/tutorial/TutorialFactory.h"

#include <map>

#include "game/tutorial/BaseTutorial.h"

namespace FENK {
namespace {

std::map<std::string, TutorialFactory::Create>& Registry() {
  // Built on first use, so registering works at any point of start-up.
  static std::map<std::string, TutorialFactory::Create> registry;
  return registry;
}

}  // namespace

void TutorialFactory::Register(const std::string& fullName, Create create) {
  // A repeated name replaces the earlier function.
  Registry()[fullName] = std::move(create);
}

std::unique_ptr<BaseTutorial> TutorialFactory::CreateByName(const std::string& fullName) {
  auto found = Registry().find(fullName);
  // An empty function counts as no class here, although Has still reports its name.
  if (found == Registry().end() || !found->second) return nullptr;
  return found->second();
}

bool TutorialFactory::Has(const std::string& fullName) {
  return Registry().find(fullName) != Registry().end();
}

std::vector<std::string> TutorialFactory::Names() {
  std::vector<std::string> names;
  for (const auto& [name, create] : Registry()) names.push_back(name);
  return names;
}

void TutorialFactory::Unregister(const std::string& fullName) { Registry().erase(fullName); }

}  // namespace FENK
