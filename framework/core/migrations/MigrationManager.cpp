/*
 * Brings the save store up to date by running the listed steps whose IDs the record lacks. Start
 * takes the IDs from MMigration, looks each up in the shared step table, lets the step fill a
 * MigrationChanges, then applies it and records the ID. The first failing step ends the run, so
 * later ones do not run ahead of it.
 */
#include "framework/core/migrations/MigrationManager.h"

#include "engine/log/Log.h"
#include "framework/core/migrations/MMigration.h"
#include "framework/core/save/SaveDB.h"

namespace VARN {
namespace {

bool MarkCreated(const engine::PreferencesStore&, MigrationChanges&, std::string&) { return true; }

bool DeleteEverything(const engine::PreferencesStore&, MigrationChanges& changes, std::string&) {
  changes.deleteAll = true;
  return true;
}

void Apply(engine::PreferencesStore& store, const MigrationChanges& changes) {
  // The wipe comes first, so keys set by the same step survive it.
  if (changes.deleteAll) store.DeleteAll();
  for (const auto& [key, text] : changes.keys) {
    if (text)
      store.SetString(key, *text);
    else
      store.DeleteKey(key);
  }
}

}  // namespace

MigrationManager::MigrationManager() = default;

std::map<std::string, MigrationManager::Step>& MigrationManager::Steps() {
  // Built on first use, so RegisterStep also works from another file's static initialiser.
  static std::map<std::string, Step> steps = {
      {MMigration::CREATE_STATE_ID, MarkCreated},
      {"Migrate_1_1_0", DeleteEverything},
  };
  return steps;
}

std::vector<std::string> MigrationManager::KnownIds() {
  std::vector<std::string> ids;
  // This is map order, not run order: "Migrate_1_1_0" comes before "create_migrations_state"
  // because capitals sort first.
  for (const auto& [id, step] : Steps()) ids.push_back(id);
  return ids;
}

bool MigrationManager::HasStep(const std::string& id) { return Steps().count(id) > 0; }

void MigrationManager::RegisterStep(const std::string& id, Step step) {
  Steps().emplace(id, std::move(step));
}

void MigrationManager::Start() {
  engine::PreferencesStore* store = SaveDB::Store();
  if (store == nullptr) return;
  MMigration migration;
  migration.Init();
  for (const auto& id : migration.GetMigrations()) {
    if (migration.IsMigrationApplied(id)) continue;
    auto step = Steps().find(id);
    MigrationChanges changes;
    std::string why;
    if (step != Steps().end() && !step->second(*store, changes, why)) {
      engine::Log::Error("migration \"" + id + "\" failed: " + why +
                         "; the saves stay as they were and it runs again at the next start");
      // The record of what did run is still written, without this ID.
      migration.SetApplied();
      return;
    }
    Apply(*store, changes);
    // The ID is added and saved after Apply, since deleteAll empties the whole store, the record
    // included.
    migration.Complete(id);
    // The step's changes and its ID reach the disk in one commit.
    migration.Save(true);
    engine::Log::Info("migration \"" + id + "\" applied");
  }
  migration.SetApplied();
}

}  // namespace VARN
