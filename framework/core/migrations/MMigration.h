#pragma once
#include <string>
#include <vector>

#include "framework/core/migrations/MigrationSettings.h"
#include "framework/core/migrations/MigrationState.h"
#include "framework/core/save/SaveComponent.h"

namespace VARN {

// The record of applied migrations for the length of one run.
class MMigration : public SaveComponent<MigrationState> {
 public:
  static constexpr const char* COMPONENT_NAME = "migrations";
  static constexpr const char* CREATE_STATE_ID = "create_migrations_state";

  MMigration();

  void Init();
  // "create_migrations_state" first when this run made the record, then the settings' list.
  std::vector<std::string> GetMigrations() const;
  bool IsMigrationApplied(const std::string& id) const;
  void Complete(const std::string& id);
  // Writes and commits the record, then leaves the save event. False when the commit failed.
  bool SetApplied();
  bool HasSettings() const { return _settings != nullptr; }

  std::string ComponentName() const override { return COMPONENT_NAME; }
  MigrationState CreateDefaultState() override;

 protected:
  bool AcceptLoadedState(const MigrationState&, std::string&) override {
    _loadedRecord = true;
    return true;
  }

 private:
  const MigrationSettings* _settings = nullptr;
  bool _isCreateDefaultState = false;
  bool _loadedRecord = false;
};

}  // namespace VARN
