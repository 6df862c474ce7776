#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/store/StagedPreferences.h"

namespace engine {

// A persistent key-value store of texts. Writes are staged in memory and reach the disk only on
// Commit, all together or not at all; reads always see the staged changes. Main thread only.
class PreferencesStore {
 public:
  virtual ~PreferencesStore() = default;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual std::optional<std::string> GetString(const std::string& key) const = 0;
  // Replaces any earlier text under the key; staged until Commit.
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  // Staged until Commit.
  virtual void DeleteKey(const std::string& key) = 0;
  // Staged until Commit; keys set after it in the same batch survive the commit.
  virtual void DeleteAll() = 0;
  // Writes every staged change in one transaction. On failure returns false, writes an error to
  // the engine log and keeps the staged changes, so a later Commit retries them. With nothing
  // staged it does nothing and returns true.
  virtual bool Commit() = 0;
  // Sorted by byte order, as seen through the staged changes.
  virtual std::vector<std::string> Keys() const = 0;
  // The committed values and what is staged over them: what a failed final commit must not
  // lose (see RecoveryFile).
  virtual const StagedPreferences& Staged() const = 0;
  bool HasPendingChanges() const { return Staged().HasPendingChanges(); }
};

}  // namespace engine
