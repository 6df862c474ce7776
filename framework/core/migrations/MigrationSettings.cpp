/*
 * Checks the migration list entry by entry and stops at the first bad ID, naming its zero-based
 * position.
 */
#include "framework/core/migrations/MigrationSettings.h"

#include <set>

#include "framework/core/migrations/MigrationManager.h"

namespace VARN {

bool MigrationSettings::Validate(std::string& error) const {
  std::set<std::string> seen;
  for (size_t i = 0; i < migrations.size(); ++i) {
    const std::string& id = migrations[i].ID;
    std::string at = "migrations[" + std::to_string(i) + "].ID";
    if (id.empty()) {
      error = at + ": empty";
      return false;
    }
    // For the list A, B, A the third insert fails and the error names migrations[2].ID.
    if (!seen.insert(id).second) {
      error = at + ": \"" + id + "\" is listed twice";
      return false;
    }
    // The game's own steps must be registered before this check runs.
    if (!MigrationManager::HasStep(id)) {
      error = at + ": no migration step \"" + id + "\"";
      return false;
    }
  }
  return true;
}

}  // namespace VARN
