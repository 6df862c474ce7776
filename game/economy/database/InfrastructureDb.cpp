/*
 * Answers lookups by id or by group over the loaded arrays, and turns the validator's findings
 * into the pass or fail result of the asset check. Each id lookup hands its own index the array it
 * searches, so an index must stay paired with that array.
 */
#include "game/economy/database/InfrastructureDb.h"

#include "game/economy/database/InfrastructureValidator.h"

namespace FENK {
const IncomeObject* InfrastructureDb::GetIncomeObject(const std::string& id) const {
  return _incomeObjects.Find(IncomeObjects, id);
}

std::vector<const IncomeObject*> InfrastructureDb::GetIncomeObjects(
    const std::string& groupId) const {
  std::vector<const IncomeObject*> group;
  // The pointers refer to elements of `IncomeObjects` itself, so they dangle once that array is
  // reallocated or destroyed.
  for (const auto& object : IncomeObjects)
    if (object.Group == groupId) group.push_back(&object);
  return group;
}

const ::FENK::Transport* InfrastructureDb::GetTransport(const std::string& id) const {
  return _transports.Find(Transport, id);
}

const Manager* InfrastructureDb::GetManager(const std::string& id) const {
  return _managers.Find(Managers, id);
}

const Manager* InfrastructureDb::GetManagerByObjectId(const std::string& id) const {
  return _managersByObject.Find(Managers, id);
}

std::vector<std::string> InfrastructureDb::GetNamesManagers() const {
  std::vector<std::string> names;
  names.reserve(Managers.size());
  for (const auto& manager : Managers) names.push_back(manager.Id);
  return names;
}

const Storage* InfrastructureDb::GetStorage(const std::string& id) const {
  return _storages.Find(Storages, id);
}

std::vector<std::string> InfrastructureDb::Problems() const {
  return InfrastructureValidator::Check(*this);
}

bool InfrastructureDb::Validate(std::string& error) const {
  auto problems = Problems();
  if (problems.empty()) return true;
  // Text left in `error` by the caller is replaced on failure and untouched on success; problems
  // "a" and "b" give "a; b".
  error.clear();
  for (const auto& problem : problems) {
    if (!error.empty()) error += "; ";
    error += problem;
  }
  return false;
}

}  // namespace FENK
