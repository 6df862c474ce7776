/*
 * Holds the list of applied migration IDs for one run and tells the manager which IDs to consider.
 * The constructor loads the settings, Init loads or creates the record, and GetMigrations,
 * IsMigrationApplied and Complete then work on it. SetApplied comes last, because it clears the
 * component.
 */
#include "framework/core/migrations/MMigration.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "framework/core/save/SaveDB.h"

namespace VARN {

MMigration::MMigration() {
  std::string error;
  if (engine::Resources::Exists(MigrationSettings::RESOURCE_PATH))
    _settings = engine::Resources::Load<MigrationSettings>(MigrationSettings::RESOURCE_PATH, &error);
  if (_settings == nullptr)
    engine::Log::Warning("migrations: no usable \"" + std::string(MigrationSettings::RESOURCE_PATH) +
                         "\"" + (error.empty() ? "" : ": " + error) +
                         "; the listed migrations are skipped");
}

void MMigration::Init() {
  // AcceptLoadedState sets _loadedRecord during this call, so the flag can be read only
  // afterwards.
  Initialize();
  // No record (or one that could not be read) means this run made the default one.
  _isCreateDefaultState = !_loadedRecord;
}

// On a first run with "Migrate_1_1_0" listed, Versions starts with that ID. GetMigrations still
// puts "create_migrations_state" in front, so that is the one step that runs.
MigrationState MMigration::CreateDefaultState() {
  // A fresh installation has nothing old to migrate: everything listed counts as applied.
  MigrationState state;
  if (_settings)
    for (const auto& m : _settings->GetMigrations()) state.Versions.push_back(m.ID);
  return state;
}

std::vector<std::string> MMigration::GetMigrations() const {
  std::vector<std::string> ids;
  if (_isCreateDefaultState) ids.push_back(CREATE_STATE_ID);
  if (_settings)
    for (const auto& m : _settings->GetMigrations()) ids.push_back(m.ID);
  return ids;
}

bool MMigration::IsMigrationApplied(const std::string& id) const {
  return std::find(State.Versions.begin(), State.Versions.end(), id) != State.Versions.end();
}

void MMigration::Complete(const std::string& id) { State.Versions.push_back(id); }

bool MMigration::SetApplied() {
  SaveDB::Save(ComponentName(), State, SaveAlways());
  bool written = SaveDB::WriteToDB();
  PrepareClear();
  Clear();
  return written;
}

}  // namespace VARN
