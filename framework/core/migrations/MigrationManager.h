#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/PreferencesStore.h"
#include "framework/core/migrations/IMigrationManager.h"

namespace VARN {

// What one migration step changes in the save store. A step only describes its changes; the
// manager applies them together with the step's ID and commits both at once, so a step that
// fails (or a commit that fails) leaves the saves and the record as they were.
struct MigrationChanges {
  bool deleteAll = false;
  std::map<std::string, std::optional<std::string>> keys;  // nothing: delete the key

  void Set(const std::string& key, std::string text) { keys[key] = std::move(text); }
  void Delete(const std::string& key) { keys[key] = std::nullopt; }
};

// Applies the save migrations that have not run yet, in the order of "MigrationSettings".
class MigrationManager : public IMigrationManager {
 public:
  // Reads the store, fills the changes; false (with the reason) when the step cannot migrate.
  using Step = std::function<bool(const engine::PreferencesStore& saves, MigrationChanges& changes,
                                  std::string& why)>;

  MigrationManager();
  void Start() override;

  // The IDs this build has steps for.
  static std::vector<std::string> KnownIds();
  static bool HasStep(const std::string& id);
  // Adds the step of a record the framework does not know (the game's own records); call it
  // before the framework is built. An ID that already has a step keeps it.
  static void RegisterStep(const std::string& id, Step step);

 private:
  static std::map<std::string, Step>& Steps();
};

}  // namespace VARN
