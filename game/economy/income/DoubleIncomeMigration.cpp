#include "game/economy/income/DoubleIncomeMigration.h"

#include "engine/serialize/Json.h"

namespace FENK {

void DoubleIncomeMigration::Register() { VARN::MigrationManager::RegisterStep(ID, &Step); }

bool DoubleIncomeMigration::Step(const engine::PreferencesStore& saves,
                                 VARN::MigrationChanges& changes, std::string& why) {
  std::optional<std::string> text = saves.GetString(RECORD);
  if (!text) return true;  // a game that never reached the hub has nothing to migrate
  // Read as every saved record is read, with the same nesting limit.
  engine::Json record;
  if (!engine::ParseJson(*text, record, nullptr) || !record.is_object()) {
    why = std::string("\"") + RECORD + "\" is not a JSON object";
    return false;
  }
  if (record.contains(FIELD)) return true;
  record[FIELD] = 0;
  changes.Set(RECORD, record.dump());
  return true;
}

}  // namespace FENK
